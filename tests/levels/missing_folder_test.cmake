# Runs the level compiler on a folder that does not exist and requires a clear
# refusal: exit code 1 and a message that names the folder.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${TOOL}" build "${WORK}/no-such-levels" "${WORK}/bin"
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code STREQUAL "1")
  message(FATAL_ERROR "expected exit code 1, got '${code}': ${err}")
endif()
if(NOT err MATCHES "frostwick-levels: .*no-such-levels")
  message(FATAL_ERROR "the message does not name the folder: ${err}")
endif()
