# Loader peaks: the most memory each loader holds while it decodes small
# files that decode to a great deal. The files are made by the program
# itself from the test harness's generators.
if(TARGET frostwick_test_support)
  frostwick_bench(loader_peak_bench loader_peak.cpp
                  ${PROJECT_SOURCE_DIR}/tests/hardening/bomb_files.cpp)
  target_link_libraries(loader_peak_bench PRIVATE frostwick_test_support)
endif()
