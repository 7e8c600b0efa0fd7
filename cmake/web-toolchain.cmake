# web-toolchain.cmake - builds the game for WebAssembly with Debian's
# emscripten, against the static libraries scripts/web-deps.sh put in the
# cache. FROSTWICK_WEB_PREFIX names another prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT FROSTWICK_WEB_PREFIX)
  if(DEFINED ENV{FROSTWICK_DEPS_CACHE})
    set(_cache "$ENV{FROSTWICK_DEPS_CACHE}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_cache "$ENV{XDG_CACHE_HOME}/frostwick-deps")
  else()
    set(_cache "$ENV{HOME}/.cache/frostwick-deps")
  endif()
  # The link web-deps.sh keeps pointing at the prefix it built last, read
  # again at every configure, so a rebuilt cache is picked up.
  get_filename_component(FROSTWICK_WEB_PREFIX "${_cache}/wasm/current" REALPATH)
endif()
if(NOT EXISTS "${FROSTWICK_WEB_PREFIX}/.frostwick-complete")
  message(FATAL_ERROR "No WebAssembly libraries in ${FROSTWICK_WEB_PREFIX}: run scripts/web-deps.sh")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${FROSTWICK_WEB_PREFIX}")
# pkg-config sees only the prefix's .pc files, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} "${FROSTWICK_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emcc's JavaScript passes run on the system's node, which finds Debian's
# acorn only through NODE_PATH; the link step gets it whatever the shell has.
set(ENV{NODE_PATH} "/usr/share/nodejs")
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
