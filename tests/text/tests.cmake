# Text suites: bitmap font, coloured text and number text, snowfall.
frostwick_test(text_tests
  text/bitmap_font_test.cpp
  text/colour_text_test.cpp
  text/snowfall_test.cpp
)
