# Hardening: replays the fuzz seeds, their truncations and every kept crasher
# through the fuzz entry functions; the soak run through every screen.
frostwick_test(hardening_replay_test
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/replay_test.cpp
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_entries.cpp)
target_include_directories(hardening_replay_test PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)

frostwick_test(hardening_soak_test COST 400
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/soak_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/soak_driver.cpp)

# Mends of faults found by measuring: a second player during the
# celebration, wrapping clocks, locked preferences, stray language files,
# sound and picture bombs, lost textures.
frostwick_test(hardening_mends_test
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/play_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/celebration_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/held_keys_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/language_listing_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/prefs_lock_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/clock_wrap_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/render_reset_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/bomb_files.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/sound_bomb_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/odd_files_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/named_failures_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/bounded_reads_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hardening/prefs_saving_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/game/game_fixture.cpp)

# The sanitizer build's game quits with exit code 0 on a real display: the
# leaks of system libraries are suppressed by name inside the game, nothing
# of ours (clean_quit.sh). Only that build has anything to show here.
if(FROSTWICK_SANITIZE)
  find_program(XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME hardening.sanitizer_clean_quit
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
                   ${CMAKE_CURRENT_SOURCE_DIR}/hardening/clean_quit.sh $<TARGET_FILE:frostwick>
                   ${PROJECT_SOURCE_DIR}/res)
  set_tests_properties(hardening.sanitizer_clean_quit PROPERTIES TIMEOUT 300)
endif()
