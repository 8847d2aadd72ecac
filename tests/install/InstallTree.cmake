# Installs the build tree into a fresh prefix outside the source tree (cmake -DBUILD_DIR=...
# -DSOURCE_DIR=... -DSCRIPT=... -P this), runs the installed game there on SCRIPT from another
# folder and checks it took the installed assets; then, with those moved away, that it stops
# with the one line naming the folders it tried, none of them in the source tree.
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 _tag)
set(_base "/tmp/quorbel-install-test-${_tag}")
set(_prefix "${_base}/prefix")
file(REMOVE_RECURSE "${_base}")
file(MAKE_DIRECTORY "${_base}/elsewhere" "${_base}/data")
unset(ENV{QUORBEL_ASSETS})
unset(ENV{QUORBEL_LOG})

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${_prefix}"
                RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_status}): ${_err}")
endif()
foreach(_file bin/quorbel bin/quorbel-solve bin/quorbel-levelgen share/quorbel/assets/.quorbel-assets
              share/quorbel/assets/localization/locales.json share/quorbel/assets/chapters/catalogue.json
              share/doc/quorbel/LICENSE share/doc/quorbel/COPYRIGHT)
  if(NOT EXISTS "${_prefix}/${_file}")
    message(FATAL_ERROR "the installed tree lacks ${_file} (in ${_prefix})")
  endif()
endforeach()
if(EXISTS "${_prefix}/bin/quorbel-levelbuild")
  message(FATAL_ERROR "quorbel-levelbuild, a tool for the source tree, was installed")
endif()

execute_process(COMMAND "${_prefix}/bin/quorbel" --headless --verbose --data-dir "${_base}/data" --script "${SCRIPT}"
                WORKING_DIRECTORY "${_base}/elsewhere" RESULT_VARIABLE _status ERROR_VARIABLE _err)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "the installed game ended with status ${_status} (kept: ${_base}):\n${_err}")
endif()
string(FIND "${_err}" "[detail] assets: ${_prefix}/share/quorbel/assets\n" _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "the installed game did not take ${_prefix}/share/quorbel/assets:\n${_err}")
endif()

file(RENAME "${_prefix}/share/quorbel/assets" "${_base}/moved-assets")
execute_process(COMMAND "${_prefix}/bin/quorbel" --headless --frames 5 --data-dir "${_base}/data"
                WORKING_DIRECTORY "${_base}/elsewhere" RESULT_VARIABLE _status ERROR_VARIABLE _err)
set(_expected "quorbel: no assets folder (one holding .quorbel-assets) found; tried ${_prefix}/share/quorbel/assets, ${_prefix}/bin/assets, ${_prefix}/assets, ${_base}/assets, /tmp/assets, /assets (set QUORBEL_ASSETS to the assets folder)\n")
if(NOT _status EQUAL 1 OR NOT _err STREQUAL _expected)
  message(FATAL_ERROR "without its assets the installed game ended with status ${_status} and said:\n${_err}\nnot:\n${_expected}")
endif()
string(FIND "${_err}" "${SOURCE_DIR}" _at)
if(NOT _at EQUAL -1)
  message(FATAL_ERROR "the installed game looked in the source tree:\n${_err}")
endif()
file(REMOVE_RECURSE "${_base}")
