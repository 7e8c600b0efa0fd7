# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads), the
# libraries static from scripts/win-deps.sh. FROSTWICK_WIN_DEPS names their
# prefix; left out, the prefix scripts/win-deps.sh builds into is asked of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-ranlib CACHE FILEPATH "")

if(NOT FROSTWICK_WIN_DEPS AND DEFINED ENV{FROSTWICK_WIN_DEPS})
  set(FROSTWICK_WIN_DEPS "$ENV{FROSTWICK_WIN_DEPS}")
endif()
if(NOT FROSTWICK_WIN_DEPS)
  execute_process(COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/../scripts/win-deps.sh" --prefix
                  OUTPUT_VARIABLE FROSTWICK_WIN_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${FROSTWICK_WIN_DEPS}/.frostwick-built")
    message(FATAL_ERROR "The Windows libraries are not built yet: run scripts/win-deps.sh")
  endif()
endif()
set(FROSTWICK_WIN_DEPS "${FROSTWICK_WIN_DEPS}" CACHE PATH "Prefix of the static Windows libraries")
# Try-compile projects see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FROSTWICK_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${_triple} "${FROSTWICK_WIN_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the cross prefix, and with --static so that the
# libraries each static library needs come along.
set(ENV{PKG_CONFIG_LIBDIR} "${FROSTWICK_WIN_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# One self-contained exe: the C and C++ runtimes and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(FROSTWICK_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(FROSTWICK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${FROSTWICK_WINE}")
endif()
