# Runs PROGRAM --version (cmake -DPROGRAM=... -DNAME=... -DVERSION=... -P this) with no assets
# folder in reach and checks it answers with one line naming it and the version, status 0.
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.16)
set(ENV{QUORBEL_ASSETS} "/nonexistent/quorbel-assets")
execute_process(COMMAND "${PROGRAM}" --version RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${NAME} --version ended with status ${_status}: ${_err}")
endif()
string(REPLACE "." "\\." _version "${VERSION}")
if(NOT _out MATCHES "^${NAME} ${_version}( \\(commit [0-9a-f]+\\))?\n$")
  message(FATAL_ERROR "${NAME} --version printed \"${_out}\", not \"${NAME} ${VERSION} (commit ...)\"")
endif()
if(NOT _err STREQUAL "")
  message(FATAL_ERROR "${NAME} --version wrote to standard error: ${_err}")
endif()
