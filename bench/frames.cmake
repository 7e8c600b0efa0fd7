# Frame benchmarks: one frame of each screen on the headless backend against
# a bare SDL floor of the same sprites, start-up time and peak memory. The
# game library's SDL drawing calls are wrapped at link time so the floor can
# replay exactly what a frame drew.
frostwick_bench(frames_bench ${CMAKE_CURRENT_SOURCE_DIR}/frames_screens.cpp)
target_link_options(frames_bench PRIVATE
  -Wl,--wrap=SDL_RenderCopyExF -Wl,--wrap=SDL_RenderFillRectF -Wl,--wrap=SDL_RenderClear)
