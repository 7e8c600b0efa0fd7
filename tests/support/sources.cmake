# Sources of the headless harness helpers.
target_sources(frostwick_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/golden.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harness.cpp
)
