# Level suites. The replays need only the game and the committed level and
# key files; the compiler, solver and model suites need the level tools.
frostwick_test(level_replay_tests COST 60
  levels/level_session.cpp
  levels/replay_test.cpp
  levels/replay_frames_test.cpp
  levels/hint_place_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/levels/key_script.cpp
)
target_include_directories(level_replay_tests PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/levels ${PROJECT_SOURCE_DIR}/tools/levels)

# The tools folder is added after the tests, so ask for the option, not the target.
if(FROSTWICK_TOOLS)
  frostwick_test(level_tool_tests
    levels/level_session.cpp
    levels/board_text.cpp
    levels/compiler_test.cpp
    levels/search_test.cpp
    levels/solver_test.cpp
    levels/model_agreement_test.cpp
    levels/tutorial_hints_test.cpp
    levels/ice_slack_test.cpp
  )
  target_include_directories(level_tool_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/levels)
  target_link_libraries(level_tool_tests PRIVATE frostwick_levels)

  # The compiler on a levels folder that is not there: a message naming the
  # folder and exit code 1, where an uncaught exception used to abort it.
  add_test(NAME LevelCompiler.MissingFolderIsReported
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:frostwick-levels>
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levels-missing-folder
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/missing_folder_test.cmake)

  # The level build refuses a solution that leaves less than its floor on ice.
  add_test(NAME LevelCompiler.TooLittleTimeOnIceIsRefused
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:frostwick-levels>
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levels-ice-floor
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/ice_floor_test.cmake)

  # The level build with a tiny cap fails on the undecided search and says
  # why; without it the level's checks are decided.
  add_test(NAME LevelCompiler.CappedSearchFailsTheBuild
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:frostwick-levels>
                   -DSOURCE=${PROJECT_SOURCE_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levels-capped-build
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/capped_build_test.cmake)
endif()
