# Runs the game headless on one script (cmake -DGAME=... -DSCRIPT=... -DRUN_DIR=... -P this).
# The run folder is made afresh and is the data folder and working folder (screenshots land
# there); it is removed after a pass and kept after a failure, to look at. A line
# "# then: FILE" (FILE beside the script, not named *.script) runs the game again on FILE with the
# same data folder once the first run has passed: a second launch. Each file's own
# "# options:" lines give the game options of its run.
foreach(_var GAME SCRIPT RUN_DIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "RunScript.cmake needs -D${_var}=...")
  endif()
endforeach()

# The game options of one script file, into the variable named out.
function(_script_options file out)
  set(_options "")
  file(STRINGS "${file}" _lines REGEX "^# options:")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^# options:[ \t]*" "" _line "${_line}")
    separate_arguments(_args UNIX_COMMAND "${_line}")
    list(APPEND _options ${_args})
  endforeach()
  set(${out} "${_options}" PARENT_SCOPE)
endfunction()

set(_runs "${SCRIPT}")
file(STRINGS "${SCRIPT}" _then REGEX "^# then:")
get_filename_component(_dir "${SCRIPT}" DIRECTORY)
foreach(_line ${_then})
  string(REGEX REPLACE "^# then:[ \t]*" "" _line "${_line}")
  string(STRIP "${_line}" _line)
  list(APPEND _runs "${_dir}/${_line}")
endforeach()

file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}/data")
foreach(_run ${_runs})
  _script_options("${_run}" _options)
  execute_process(COMMAND "${GAME}" --headless --data-dir "${RUN_DIR}/data" --script "${_run}" ${_options}
                  WORKING_DIRECTORY "${RUN_DIR}" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "${_run}: the game ended with status ${_status} (run folder kept: ${RUN_DIR})")
  endif()
endforeach()
file(REMOVE_RECURSE "${RUN_DIR}")
