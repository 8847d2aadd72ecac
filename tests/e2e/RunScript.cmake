# Runs the game headless on one script (cmake -DGAME=... -DSCRIPT=... -DRUN_DIR=... -P this).
# The run folder is made afresh and is the data folder and working folder (screenshots land
# there); it is removed after a pass and kept after a failure, to look at.
foreach(_var GAME SCRIPT RUN_DIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "RunScript.cmake needs -D${_var}=...")
  endif()
endforeach()

set(_options "")
file(STRINGS "${SCRIPT}" _lines REGEX "^# options:")
foreach(_line ${_lines})
  string(REGEX REPLACE "^# options:[ \t]*" "" _line "${_line}")
  # @FIXTURES@ stands for this folder's fixtures/, wherever the run folder lies.
  string(REPLACE "@FIXTURES@" "${CMAKE_CURRENT_LIST_DIR}/fixtures" _line "${_line}")
  separate_arguments(_args UNIX_COMMAND "${_line}")
  list(APPEND _options ${_args})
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
execute_process(COMMAND "${GAME}" --headless --data-dir "${RUN_DIR}/data" --script "${SCRIPT}" ${_options}
                WORKING_DIRECTORY "${RUN_DIR}" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: the game ended with status ${_status} (run folder kept: ${RUN_DIR})")
endif()
file(REMOVE_RECURSE "${RUN_DIR}")
