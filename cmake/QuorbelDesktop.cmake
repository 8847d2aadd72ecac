# Desktop integration, installed where freedesktop.org says: the menu entry, the icon in the
# hicolor theme (SVG plus PNGs drawn at build time with rsvg-convert), the AppStream metainfo
# and a manual page per program (help2man from --help and --version at build time, with the
# exit status and see-also sections from packaging/man/PROGRAM.h2m).
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)

set(QUORBEL_APP_ID "io.github.quorbel.Quorbel" CACHE STRING "AppStream component id (reverse DNS)")
set(QUORBEL_PROJECT_URL "https://github.com/quorbel/quorbel" CACHE STRING "The project's home page")
set(QUORBEL_SCREENSHOT_URL "https://raw.githubusercontent.com/quorbel/quorbel/HEAD/docs/screenshots"
  CACHE STRING "Where the metainfo's screenshots (docs/screenshots) are published")

set(QUORBEL_DESKTOP_SOURCE "${CMAKE_SOURCE_DIR}/packaging")
set(QUORBEL_DESKTOP_OUT "${CMAKE_BINARY_DIR}/packaging")
set(QUORBEL_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/icons/quorbel.svg")
set(QUORBEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUORBEL_METAINFO "${QUORBEL_DESKTOP_OUT}/${QUORBEL_APP_ID}.metainfo.xml")
configure_file("${QUORBEL_DESKTOP_SOURCE}/quorbel.metainfo.xml.in" "${QUORBEL_METAINFO}" @ONLY)

install(FILES "${QUORBEL_DESKTOP_SOURCE}/quorbel.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
  COMPONENT quorbel)
install(FILES "${QUORBEL_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT quorbel)
install(FILES "${QUORBEL_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  COMPONENT quorbel)

find_program(QUORBEL_RSVG_CONVERT rsvg-convert)
find_program(QUORBEL_HELP2MAN help2man)
find_program(QUORBEL_GZIP gzip)

if(QUORBEL_RSVG_CONVERT)
  set(_pngs "")
  foreach(px ${QUORBEL_ICON_SIZES})
    set(_png "${QUORBEL_DESKTOP_OUT}/icons/${px}x${px}/quorbel.png")
    add_custom_command(OUTPUT "${_png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${QUORBEL_DESKTOP_OUT}/icons/${px}x${px}"
      COMMAND "${QUORBEL_RSVG_CONVERT}" -w ${px} -h ${px} -o "${_png}" "${QUORBEL_ICON_SVG}"
      DEPENDS "${QUORBEL_ICON_SVG}" VERBATIM)
    list(APPEND _pngs "${_png}")
    install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps" COMPONENT quorbel)
  endforeach()
  add_custom_target(quorbel_icons ALL DEPENDS ${_pngs})
else()
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): the PNG icons are not made "
    "and not installed; scripts/install-deps.sh package installs it")
endif()

# Section 6 for the game, 1 for the level tools.
set(_man_quorbel 6 "jump puzzle game")
set(_man_quorbel-editor 1 "level editor for the Quorbel puzzle game")
set(_man_quorbel-solve 1 "solve a Quorbel board and print its solutions")
set(_man_quorbel-levelgen 1 "generate Quorbel boards")
if(QUORBEL_HELP2MAN AND QUORBEL_GZIP)
  set(_pages "")
  foreach(program ${QUORBEL_INSTALLED_PROGRAMS})
    if(NOT TARGET ${program})
      continue()
    endif()
    list(GET _man_${program} 0 _section)
    list(GET _man_${program} 1 _name)
    set(_page "${QUORBEL_DESKTOP_OUT}/man/${program}.${_section}")
    # Headless and silent: the programs only print their help, but must not try a display.
    add_custom_command(OUTPUT "${_page}.gz"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${QUORBEL_DESKTOP_OUT}/man"
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        "${QUORBEL_HELP2MAN}" --no-info --no-discard-stderr --section=${_section} --name=${_name}
        --include=${QUORBEL_DESKTOP_SOURCE}/man/${program}.h2m --output=${_page} "$<TARGET_FILE:${program}>"
      COMMAND "${QUORBEL_GZIP}" -9nf "${_page}"
      DEPENDS ${program} "${QUORBEL_DESKTOP_SOURCE}/man/${program}.h2m" VERBATIM)
    list(APPEND _pages "${_page}.gz")
    install(FILES "${_page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${_section}" COMPONENT quorbel)
  endforeach()
  add_custom_target(quorbel_man_pages ALL DEPENDS ${_pages})
else()
  message(WARNING "help2man or gzip not found: the manual pages are not made and not installed; "
    "scripts/install-deps.sh package installs help2man")
endif()
