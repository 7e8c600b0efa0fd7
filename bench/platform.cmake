# Platform benchmarks: picture and music decoding speed. The generated
# fixtures come from the test harness helpers, so this needs the tests.
if(TARGET frostwick_test_support)
  frostwick_bench(platform_bench platform_decode.cpp platform_frame.cpp)
  target_link_libraries(platform_bench PRIVATE frostwick_test_support)
endif()
