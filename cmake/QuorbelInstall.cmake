# Install rules for the desktop: the game and its tools into bin/, the assets into
# share/quorbel/assets, where the programs look for them beside their own folder.
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)

# The programs players and level makers run. quorbel-levelbuild stays out: it rewrites the
# source tree's assets from tools/levels/levels.plan and is of no use in an installed tree.
set(QUORBEL_INSTALLED_PROGRAMS quorbel quorbel-editor quorbel-solve quorbel-levelgen)
foreach(program ${QUORBEL_INSTALLED_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT quorbel)
  endif()
endforeach()

# The whole assets folder, marker file included: engine/AssetPaths looks for
# ../share/quorbel/assets next to the program's bin/ folder.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/quorbel/assets"
  COMPONENT quorbel)

# Under the package's own name: GNUInstallDirs' DOCDIR would take the project's, Quorbel.
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/docs/COPYRIGHT"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/quorbel" COMPONENT quorbel)

# A build tree outside the source tree gets a link to the source tree's assets at its top, so
# its programs find them by walking up from their own folder as an in-tree build does.
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${CMAKE_BINARY_DIR}" NORMALIZE _quorbel_build_in_source)
if(NOT _quorbel_build_in_source AND NOT EXISTS "${CMAKE_BINARY_DIR}/assets")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
endif()
