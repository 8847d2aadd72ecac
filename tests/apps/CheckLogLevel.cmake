# Runs the game headless for a few frames under each way of choosing the log level
# (cmake -DGAME=... -DRUN_DIR=... -P this) and checks what reaches standard error.
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}")
unset(ENV{QUORBEL_ASSETS})
# environment value | flags | expected: "none" (nothing at all), "info" (info lines, no detail
# line) or "detail" (the detail line naming the assets folder too)
set(_cases
  "|--quiet|none" "quiet||none" "||info" "verbose||detail" "|--verbose|detail" "quiet|--verbose|detail"
  "verbose|--quiet|none")
foreach(_case ${_cases})
  string(REPLACE "|" ";" _parts "${_case}|")
  list(GET _parts 0 _env)
  list(GET _parts 1 _flags)
  list(GET _parts 2 _expected)
  if(_env STREQUAL "")
    unset(ENV{QUORBEL_LOG})
  else()
    set(ENV{QUORBEL_LOG} "${_env}")
  endif()
  execute_process(COMMAND "${GAME}" --headless --frames 5 --data-dir "${RUN_DIR}" ${_flags}
                  RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _err)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "QUORBEL_LOG=${_env} ${_flags}: status ${_status}: ${_err}")
  endif()
  string(FIND "${_err}" "[detail] assets: " _detail)
  string(FIND "${_err}" "[info] " _info)
  if(_expected STREQUAL "none" AND NOT _err STREQUAL "")
    message(FATAL_ERROR "QUORBEL_LOG=${_env} ${_flags}: expected no lines, got:\n${_err}")
  elseif(_expected STREQUAL "info" AND (_info EQUAL -1 OR NOT _detail EQUAL -1))
    message(FATAL_ERROR "QUORBEL_LOG=${_env} ${_flags}: expected information lines only, got:\n${_err}")
  elseif(_expected STREQUAL "detail" AND (_info EQUAL -1 OR _detail EQUAL -1))
    message(FATAL_ERROR "QUORBEL_LOG=${_env} ${_flags}: expected the detail line too, got:\n${_err}")
  endif()
endforeach()
set(ENV{QUORBEL_LOG} "loud")
execute_process(COMMAND "${GAME}" --headless --frames 5 --data-dir "${RUN_DIR}"
                RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _status EQUAL 2 OR NOT _err STREQUAL "quorbel: QUORBEL_LOG=\"loud\" is not quiet, normal or verbose\n")
  message(FATAL_ERROR "QUORBEL_LOG=loud: status ${_status}, said: ${_err}")
endif()
file(REMOVE_RECURSE "${RUN_DIR}")
