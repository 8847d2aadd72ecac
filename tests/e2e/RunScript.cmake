# Runs the game headless on one script (cmake -DGAME=... -DSCRIPT=... -DRUN_DIR=... -P this).
# The run folder is made afresh and is the data folder and working folder (screenshots land
# there); it is removed after a pass and kept after a failure, to look at.
# A line "# next run" splits the script into games run one after another on the same data
# folder (quitting and starting again); each part's "# options:" lines are its own.
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.16)
foreach(_var GAME SCRIPT RUN_DIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "RunScript.cmake needs -D${_var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}/data")
# A line "# data: NAME" starts the game on a copy of the files in fixtures/NAME (a prepared save).
file(STRINGS "${SCRIPT}" _data_lines REGEX "^# data:")
foreach(_line ${_data_lines})
  string(REGEX REPLACE "^# data:[ \t]*" "" _name "${_line}")
  file(GLOB _files "${CMAKE_CURRENT_LIST_DIR}/fixtures/${_name}/*")
  if(NOT _files)
    message(FATAL_ERROR "${SCRIPT}: no fixture files in fixtures/${_name}")
  endif()
  file(COPY ${_files} DESTINATION "${RUN_DIR}/data")
endforeach()

file(READ "${SCRIPT}" _rest)
set(_part 0)
while(TRUE)
  string(FIND "${_rest}" "\n# next run\n" _at)
  if(_at EQUAL -1)
    set(_text "${_rest}")
  else()
    string(SUBSTRING "${_rest}" 0 ${_at} _text)
    math(EXPR _from "${_at} + 12")
    string(SUBSTRING "${_rest}" ${_from} -1 _rest)
  endif()
  math(EXPR _part "${_part} + 1")
  if(_part EQUAL 1 AND _at EQUAL -1)
    set(_file "${SCRIPT}")
  else()
    # The part is run from a file of its own in the run folder, which errors then name.
    set(_file "${RUN_DIR}/part${_part}.script")
    file(WRITE "${_file}" "${_text}")
  endif()
  set(_options "")
  file(STRINGS "${_file}" _lines REGEX "^# options:")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^# options:[ \t]*" "" _line "${_line}")
    # @FIXTURES@ stands for this folder's fixtures/, wherever the run folder lies.
    string(REPLACE "@FIXTURES@" "${CMAKE_CURRENT_LIST_DIR}/fixtures" _line "${_line}")
    separate_arguments(_args UNIX_COMMAND "${_line}")
    list(APPEND _options ${_args})
  endforeach()
  execute_process(COMMAND "${GAME}" --headless --data-dir "${RUN_DIR}/data" --script "${_file}" ${_options}
                  WORKING_DIRECTORY "${RUN_DIR}" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} (run ${_part}): the game ended with status ${_status} (run folder kept: ${RUN_DIR})")
  endif()
  if(_at EQUAL -1)
    break()
  endif()
endwhile()
file(REMOVE_RECURSE "${RUN_DIR}")
