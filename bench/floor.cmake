# The game beside a bare SDL program: resident memory on the title and in
# play, idle CPU on the title, and the software renderer's pictures against
# OpenGL's. Run under xvfb-run: floor_compare starts both programs at once.
add_executable(floor_bare ${CMAKE_CURRENT_SOURCE_DIR}/floor_bare.cpp)
target_link_libraries(floor_bare PRIVATE PkgConfig::SDL2 PkgConfig::PNG)

# The game (this process) and floor_bare (its child), measured side by side.
add_executable(floor_compare ${CMAKE_CURRENT_SOURCE_DIR}/floor_compare.cpp)
target_link_libraries(floor_compare PRIVATE frostwick_core)
target_link_options(floor_compare PRIVATE -Wl,--wrap=SDL_RenderPresent)
add_dependencies(floor_compare floor_bare)

# One frame drawn by the platform layer on OpenGL and on the software
# renderer, compared pixel by pixel.
add_executable(floor_pictures ${CMAKE_CURRENT_SOURCE_DIR}/floor_pictures.cpp)
target_link_libraries(floor_pictures PRIVATE frostwick_core)
