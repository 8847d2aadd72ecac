# The browser build: only the game, with the pieces of the library the toolchain lacks and the
# page's link settings (quorbel_web_page).
set(QUORBEL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QUORBEL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
list(APPEND QUORBEL_SKIP tools fuzz)

# The coroutine headers taken from a newer libc++, before the toolchain's own headers.
include_directories(BEFORE SYSTEM "${QUORBEL_WEB_LIBS}/coro")
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/web/StdCompat.h")

# JSON is header-only; the stack carries a copy of the system's headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUORBEL_WEB_LIBS}/include")
set(nlohmann_json_FOUND TRUE)

# Assets and fonts are packed into the page's data file at these places.
set(QUORBEL_PROGRAM_ASSET_DIR "/assets")

# The game's page: the program with its data, fonts and the page's own files beside it.
function(quorbel_web_page target)
  set(fonts
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc@/fonts/wqy-microhei.ttc")
  set(options
    -sPTHREAD_POOL_SIZE=4 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's browser audio resumes the sound context through these toolchain functions.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/link/library-functions.json"
    "-sEXPORTED_FUNCTIONS=_main,_free,_malloc,_quorbel_storage_synced,_quorbel_check,_quorbel_press_point,_quorbel_pressable_buttons"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${QUORBEL_PROGRAM_ASSET_DIR}")
  foreach(f ${fonts})
    list(APPEND options "SHELL:--preload-file ${f}")
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # The page and its script from web/ beside the program, copied again when they change.
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/citizen.js $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
