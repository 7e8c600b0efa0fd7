# Sources of the headless harness helpers.
target_sources(frostwick_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/golden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ogg_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps.cpp
)
# The OGG fixtures are encoded in the tests themselves.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(frostwick_test_support PUBLIC PkgConfig::VORBISENC)
