# Frame benchmarks: one frame of each screen on the headless backend against
# a bare SDL floor of the same sprites, start-up time and peak memory. The
# game library's SDL drawing calls are wrapped at link time so the floor can
# replay exactly what a frame drew.
frostwick_bench(frames_bench ${CMAKE_CURRENT_SOURCE_DIR}/frames_screens.cpp)
target_link_options(frames_bench PRIVATE
  -Wl,--wrap=SDL_RenderCopyExF -Wl,--wrap=SDL_RenderFillRectF -Wl,--wrap=SDL_RenderClear)

# Frame pacing, key latency and frame cost on the SDL backend (a real window;
# OpenGL under xvfb-run). Run by scripts/measure_pacing.sh.
add_executable(frames_pacing ${CMAKE_CURRENT_SOURCE_DIR}/frames_pacing.cpp)
target_link_libraries(frames_pacing PRIVATE frostwick_core)
target_link_options(frames_pacing PRIVATE
  -Wl,--wrap=SDL_RenderPresent -Wl,--wrap=SDL_SetRenderTarget -Wl,--wrap=SDL_Delay
  -Wl,--wrap=SDL_RenderCopyExF -Wl,--wrap=SDL_RenderFillRectF -Wl,--wrap=SDL_RenderClear)
find_package(Threads REQUIRED)
target_link_libraries(frames_pacing PRIVATE Threads::Threads)
