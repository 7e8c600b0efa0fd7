# The Windows form of the game's exe, included by the top CMakeLists.txt on
# WIN32: SDL's Windows entry point, no console window, and a resource with
# the icon (made from res/icons), the version and the manifest.

enable_language(RC)

# SDL2main's WinMain converts the command line and calls SDL_main: the game's
# main takes that name here, as SDL_main.h would make it.
target_compile_definitions(frostwick PRIVATE main=SDL_main)
# No link time in the PE header: the same sources give the same exe.
target_link_options(frostwick PRIVATE -mwindows -Wl,--no-insert-timestamp)

set(_win_dir ${CMAKE_CURRENT_LIST_DIR})
set(_ico ${CMAKE_CURRENT_BINARY_DIR}/frostwick.ico)
set(_ico_args)
set(_ico_pngs)
foreach(size 16 32 48 64 128 256)
  set(_png ${CMAKE_SOURCE_DIR}/res/icons/hicolor/${size}x${size}/apps/frostwick.png)
  list(APPEND _ico_args ${size}:${_png})
  list(APPEND _ico_pngs ${_png})
endforeach()
add_custom_command(OUTPUT ${_ico}
                   COMMAND sh ${_win_dir}/make-ico.sh ${_ico} ${_ico_args}
                   DEPENDS ${_win_dir}/make-ico.sh ${_ico_pngs}
                   COMMENT "Packing the Windows icon")

# The copyright line is the one the game shows.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/app/resources.cpp _line REGEX "CopyrightNotice = \"")
string(REGEX REPLACE ".*CopyrightNotice = \"([^\"]*)\".*" "\\1" FROSTWICK_COPYRIGHT "${_line}")
set(FROSTWICK_ICO ${_ico})
set(FROSTWICK_MANIFEST ${_win_dir}/frostwick.manifest)
configure_file(${_win_dir}/frostwick.rc.in ${CMAKE_CURRENT_BINARY_DIR}/frostwick.rc @ONLY)
target_sources(frostwick PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/frostwick.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/frostwick.rc PROPERTIES
                            OBJECT_DEPENDS "${_ico};${FROSTWICK_MANIFEST}")
