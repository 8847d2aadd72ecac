# The browser build: only the game, with the pieces of the library the toolchain lacks and the
# page's link settings (quorbel_web_page).
# SPDX-License-Identifier: MIT
set(QUORBEL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QUORBEL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
list(APPEND QUORBEL_SKIP tools fuzz)

# The game is compiled and linked for size: -Oz against -O3 saves about 60 kB of the compressed
# program and costs no measurable frame time (bench/web/start.mjs; README, In the browser).
set(QUORBEL_WEB_OPT "-Oz" CACHE STRING "The browser build's optimisation level")
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELEASE "${QUORBEL_WEB_OPT} -DNDEBUG")
endforeach()

# The coroutine headers taken from a newer libc++, before the toolchain's own headers.
include_directories(BEFORE SYSTEM "${QUORBEL_WEB_LIBS}/coro")
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/web/StdCompat.h")

# JSON is header-only; the stack carries a copy of the system's headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUORBEL_WEB_LIBS}/include")
set(nlohmann_json_FOUND TRUE)

# The library stack this configuration was made for (scripts/web-build.sh starts afresh when it
# changes, as the found libraries are remembered by path).
set(QUORBEL_WEB_STACK "" CACHE STRING "The library stack the browser build links")

# Assets and fonts are packed into the page's data file at these places.
set(QUORBEL_PROGRAM_ASSET_DIR "/assets")
# The assets the first screens do not need stay out of the data file: the page fetches them from
# late/ once the game runs (engine/web/WebBackend.cpp), and whatever needs one meanwhile waits for
# it (later chapters' music, the rewarded video's clip; the page plays the splash itself).
set(QUORBEL_WEB_LATE_ASSETS
  audio/music/chapter2.ogg audio/music/chapter3.ogg audio/music/chapter4.ogg
  audio/music/chapter5.ogg audio/music/chapter6.ogg video/splash.ogv)

# The fonts are cut at build time to the characters the game draws (scripts/font-subset.py);
# the build stops naming the string-table key of a character they would lose. fontTools and
# brotli come from the system's Python (python3-fonttools, python3-brotli).
set(QUORBEL_WEB_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
set(QUORBEL_WEB_FONTS
  "DejaVu Sans" "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" "DejaVuSans.ttf"
  "WenQuanYi Micro Hei" "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc#0" "wqy-microhei.ttf")
# The game's sources whose string literals may carry characters of their own.
set(QUORBEL_WEB_TEXT_CODE apps scenes ui flow board core engine hints save media)
include(${CMAKE_CURRENT_LIST_DIR}/WebPython.cmake)
quorbel_find_python_with(QUORBEL_WEB_PYTHON fontTools brotli)
if(NOT QUORBEL_WEB_PYTHON)
  message(FATAL_ERROR "The browser build cuts its fonts with fontTools and compresses its files with "
    "brotli, and no python3 here has both: install python3-fonttools and python3-brotli "
    "(scripts/install-deps.sh)")
endif()

function(quorbel_web_fonts)
  set(args "${CMAKE_SOURCE_DIR}/scripts/font-subset.py" --out "${QUORBEL_WEB_FONT_DIR}"
    --assets "${CMAKE_SOURCE_DIR}/assets")
  set(inputs "${CMAKE_SOURCE_DIR}/scripts/font-subset.py")
  foreach(d ${QUORBEL_WEB_TEXT_CODE})
    list(APPEND args --code "${CMAKE_SOURCE_DIR}/${d}")
    file(GLOB_RECURSE code CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${d}/*.cpp" "${CMAKE_SOURCE_DIR}/${d}/*.h")
    list(APPEND inputs ${code})
  endforeach()
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json")
  list(APPEND inputs ${texts})
  set(outputs)
  list(LENGTH QUORBEL_WEB_FONTS n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET QUORBEL_WEB_FONTS ${i} family)
    list(GET QUORBEL_WEB_FONTS ${j} source)
    list(GET QUORBEL_WEB_FONTS ${k} name)
    list(APPEND args --font "${family}" "${source}" "${name}")
    string(REGEX REPLACE "#.*" "" source_file "${source}")
    list(APPEND inputs "${source_file}")
    list(APPEND outputs "${QUORBEL_WEB_FONT_DIR}/${name}")
  endforeach()
  # The script rewrites a font only when its bytes change: the stamp tells the build it ran.
  add_custom_command(OUTPUT "${QUORBEL_WEB_FONT_DIR}/.stamp"
    COMMAND "${QUORBEL_WEB_PYTHON}" ${args}
    COMMAND ${CMAKE_COMMAND} -E touch "${QUORBEL_WEB_FONT_DIR}/.stamp"
    DEPENDS ${inputs}
    COMMENT "Cutting the fonts to the characters the game draws"
    VERBATIM)
  add_custom_target(quorbel_web_fonts DEPENDS "${QUORBEL_WEB_FONT_DIR}/.stamp")
  set(QUORBEL_WEB_FONT_FILES ${outputs} PARENT_SCOPE)
endfunction()

# The game's page: the program with its data, fonts and the page's own files beside it.
function(quorbel_web_page target)
  quorbel_web_fonts()
  set(fonts)
  foreach(f ${QUORBEL_WEB_FONT_FILES})
    get_filename_component(name "${f}" NAME)
    list(APPEND fonts "${f}@/fonts/${name}")
  endforeach()
  set(options
    -sPTHREAD_POOL_SIZE=4 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's browser audio resumes the sound context through these toolchain functions.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/link/library-functions.json"
    "-sEXPORTED_FUNCTIONS=_main,_free,_malloc,_quorbel_storage_synced,_quorbel_data_folder_taken_over,_quorbel_check,_quorbel_press_point,_quorbel_pressable_buttons,_quorbel_late_file_arrived"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${QUORBEL_PROGRAM_ASSET_DIR}"
    # The desktop's own fallback fonts: the page packs its fonts, fresh, at /fonts.
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/fonts*")
  foreach(f ${fonts})
    list(APPEND options "SHELL:--preload-file ${f}")
  endforeach()
  set(late_sources)
  set(late_files)
  foreach(key ${QUORBEL_WEB_LATE_ASSETS})
    list(APPEND options "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/${key}")
    list(APPEND late_sources "${CMAKE_SOURCE_DIR}/assets/${key}")
    list(APPEND late_files "late/${key}")
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # The packed data file holds the cut fonts: link again when they change.
  add_dependencies(${target} quorbel_web_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${QUORBEL_WEB_FONT_DIR}/.stamp")
  # The page and its scripts from web/ beside the program, copied again when they change.
  set(page_files index.html page.js install.js storage.js citizen.js late.js manifest.webmanifest splash.webp)
  list(TRANSFORM page_files PREPEND "${CMAKE_SOURCE_DIR}/web/" OUTPUT_VARIABLE page_sources)
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_sources} $<TARGET_FILE_DIR:${target}>
    VERBATIM)
  # The late assets under late/, by their keys.
  foreach(key ${QUORBEL_WEB_LATE_ASSETS})
    get_filename_component(sub "${key}" DIRECTORY)
    add_custom_command(TARGET ${target}_page POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${target}>/late/${sub}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/assets/${key}" "$<TARGET_FILE_DIR:${target}>/late/${sub}/"
      VERBATIM)
  endforeach()

  # The icons, drawn from the piece art when it or the drawing script changes.
  set(page_dir "${CMAKE_CURRENT_BINARY_DIR}")
  set(icons icons/icon.svg icons/icon-192.png icons/icon-512.png icons/maskable-512.png)
  list(TRANSFORM icons PREPEND "${page_dir}/" OUTPUT_VARIABLE icon_outputs)
  add_custom_command(OUTPUT ${icon_outputs}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-icons.py --out ${page_dir}/icons
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-icons.py ${CMAKE_SOURCE_DIR}/assets/sprites/cells/piece.svg
            ${CMAKE_SOURCE_DIR}/assets/sprites/cells/piece_only.svg
    VERBATIM)

  # The service worker, with the version and list of every file above and of the program. It
  # is written last, once all of them are in place.
  set(offline_files ${page_files} ${icons} ${late_files} ${target}.js ${target}.worker.js ${target}.wasm ${target}.data)
  add_custom_target(${target}_offline ALL
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-offline.py --dir ${page_dir}
            --template ${CMAKE_SOURCE_DIR}/web/sw.js ${offline_files}
    DEPENDS ${icon_outputs} ${CMAKE_SOURCE_DIR}/web/sw.js
    VERBATIM)
  add_dependencies(${target}_offline ${target} ${target}_page)

  # Compressed copies last, once the service worker is written too.
  quorbel_web_compressed(${target} ${target}_page ${target}_offline)
endfunction()

# Every file of the page also as .gz and .br beside it (scripts/web-compress.py), made after the
# program and the page's files are in place; the server picks one by the browser's
# Accept-Encoding.
function(quorbel_web_compressed target)
  add_custom_target(${target}_compressed ALL
    COMMAND "${QUORBEL_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/web-compress.py" $<TARGET_FILE_DIR:${target}>
    COMMENT "Compressing the page's files"
    VERBATIM)
  add_dependencies(${target}_compressed ${target} ${ARGN})
endfunction()
