# Sources of src/text (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
  src/text/bitmap_font.cpp
  src/text/colour_text.cpp
  src/text/snowfall.cpp
)
