# Sources of src/frontend (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
  src/frontend/title_screen.cpp
  src/frontend/main_menu.cpp
  src/frontend/difficulty_select.cpp
  src/frontend/instructions.cpp
  src/frontend/options_menu.cpp
)
