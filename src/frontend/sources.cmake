# Sources of src/frontend (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
  src/frontend/title_screen.cpp
)
