# The level checks beside a compact breadth-first yardstick over the same
# levels (the level tools are built only with FROSTWICK_TOOLS).
if(FROSTWICK_TOOLS)
  frostwick_bench(levels_bench levels_search.cpp)
  target_link_libraries(levels_bench PRIVATE frostwick_levels)
endif()
