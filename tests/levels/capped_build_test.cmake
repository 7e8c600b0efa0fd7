# Runs the level build on a copy of one shipped level: with a cap of 50
# positions its searches cannot finish, and the build must fail, naming the
# level, the check, the cap and the positions stored; without the cap every
# check is decided and the build passes.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/levels")
file(COPY "${SOURCE}/levels/001-easy.txt" DESTINATION "${WORK}/levels")
execute_process(COMMAND "${TOOL}" build --cap 50 "${WORK}/levels" "${WORK}/bin"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code STREQUAL "1")
  message(FATAL_ERROR "a capped build should fail with exit code 1, got '${code}': ${err}")
endif()
if(NOT err MATCHES "001-easy.txt: shortest solution: undecided, the search reached its cap of 50 positions \\(50 stored\\)")
  message(FATAL_ERROR "the message does not give the level, the check, the cap and the positions: ${err}")
endif()
execute_process(COMMAND "${TOOL}" build "${WORK}/levels" "${WORK}/bin"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the uncapped build should pass, got '${code}': ${err}")
endif()
if(NOT out MATCHES "001-easy .*fewest blocks [0-9]+; sack needed (yes|no)")
  message(FATAL_ERROR "the build does not report the level's checks: ${out}")
endif()
