# The Debian package (cpack -G DEB in a Release tree): the installed files of the quorbel
# component, dependencies read off the programs' shared libraries by dpkg-shlibdeps, plus the
# fonts the game asks fontconfig for. scripts/package-test.sh builds and checks it.
# SPDX-License-Identifier: MIT
set(QUORBEL_MAINTAINER "The Quorbel developers <quorbel@users.noreply.github.com>"
  CACHE STRING "The package's Maintainer field")

# Debian wants the copyright file and a compressed changelog under the package's own name.
install(FILES "${CMAKE_SOURCE_DIR}/docs/COPYRIGHT" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright
  COMPONENT quorbel)
set(_changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${_changelog}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
  COMMAND gzip -9n -c "${CMAKE_SOURCE_DIR}/packaging/changelog" > "${_changelog}"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/changelog")
add_custom_target(quorbel_changelog ALL DEPENDS "${_changelog}")
install(FILES "${_changelog}" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT quorbel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR "The Quorbel developers")
set(CPACK_PACKAGE_CONTACT "${QUORBEL_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jump puzzle game: jump pieces until one is left")
set(CPACK_PACKAGE_DESCRIPTION
  "A level is a board of square cells: empty, holding a piece, an obstacle, or\n\
hidden. Select a piece, see every empty cell it can reach by jumping straight\n\
over a neighbouring piece or obstacle, and jump. Leave one piece to win.\n\
Levels come in chapters with a little story and hints, in English and\n\
Simplified Chinese. Includes the level editor, solver and level generator.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_COMPONENTS_ALL quorbel)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORBEL_PROJECT_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
