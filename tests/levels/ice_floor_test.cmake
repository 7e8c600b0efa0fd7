# Runs the level build on one level whose only solution turns round at the end
# of a three-cell ice pier, leaving about 13 updates on its first cell, and
# requires the build to refuse it: exit code 1 and a message naming the cell.
# The same level with the sack one cell nearer passes.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tight" "${WORK}/fair")
set(rows
  "....................." "....................." "....................." "....................."
  "....................." ".E..................." "SS..................." "....................."
  "....................." ".....................")
function(write_level folder sack_row)
  set(text "# Pier\nbackground 0\ngrid\n")
  foreach(r IN LISTS rows)
    string(APPEND text "${r}\n")
  endforeach()
  string(APPEND text "${sack_row}\n#######~~~###########\n")
  foreach(i RANGE 1 4)
    string(APPEND text "#######...###########\n")
  endforeach()
  file(WRITE "${WORK}/${folder}/001-easy.txt" "${text}")
endfunction()
write_level(tight "..>......$...........")
write_level(fair "..>.....$............")

execute_process(COMMAND "${TOOL}" build "${WORK}/tight" "${WORK}/tight/bin"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code STREQUAL "1")
  message(FATAL_ERROR "a pier leaving too little time passed: exit code '${code}': ${err}")
endif()
if(NOT err MATCHES "001-easy.txt: the solution leaves the ice at \\(8, 12\\) [0-9]+ updates before it breaks, below the floor of 30")
  message(FATAL_ERROR "the refusal does not name the ice cell and the floor: ${err}")
endif()

execute_process(COMMAND "${TOOL}" build "${WORK}/fair" "${WORK}/fair/bin"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the pier with the nearer sack was refused: exit code '${code}': ${err}")
endif()
