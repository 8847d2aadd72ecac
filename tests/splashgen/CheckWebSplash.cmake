# Draws the page's splash again and compares it with the committed one, byte for byte.
# SPDX-License-Identifier: MIT
execute_process(COMMAND bash "${SCRIPT}" "${BUILD}" "${OUT}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "web-splash.sh failed (${status}): ${out}${err}")
endif()
file(SHA256 "${OUT}" made)
file(SHA256 "${COMMITTED}" committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "${COMMITTED} is not what scripts/web-splash.sh draws now: run it and commit the picture")
endif()
