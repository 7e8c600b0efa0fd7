# Sources of src/platform (listed explicitly, no globbing): the code every
# backend shares at the top of the folder, the decoders in decode/, then each
# backend's own folder (backend.h says what a backend supplies). A variant of
# the platform swaps the files of the parts it replaces.
target_sources(frostwick_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_utils.cpp
  # OGG, WAV and PNG decoding, and the converter to the sounds' format.
  ${CMAKE_CURRENT_LIST_DIR}/decode/audio_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decode/audio_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decode/png_codec.cpp
  # The game's sound voices, SDL_mixer, on the desktop and in the browser.
  ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_audio.cpp
  # The headless backend of tests, tools and benchmarks.
  ${CMAKE_CURRENT_LIST_DIR}/headless/headless.cpp
)
if(EMSCRIPTEN)
  # In a web browser the game's backend is a variant of the SDL one (the
  # browser's turns, the page's farewell, preferences kept in IndexedDB, a
  # data folder that takes no files), and its state lines go to the page.
  # Emscripten's file system answers the POSIX calls.
  target_sources(frostwick_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web/web_backend.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/web/state_report_web.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/posix/files_posix.cpp)
  return()
endif()
# The game's backend: SDL, SDL_mixer, and the renderer probe (below) that
# reads the OpenGL renderer's name; whether a folder takes files.
target_sources(frostwick_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_backend.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/sdl/desktop.cpp)
# A script driving the real game asks it for state lines.
target_sources(frostwick_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sdl/state_report.cpp)
# The host file-system calls and the renderer probe, for Windows (in the
# game's own process) or for POSIX systems (in a child process).
if(WIN32)
  target_sources(frostwick_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/files_windows.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/windows/renderer_probe_windows.cpp)
else()
  target_sources(frostwick_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/posix/files_posix.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/posix/renderer_probe.cpp)
endif()
