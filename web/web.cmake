# web.cmake - the page around the WebAssembly build: link options of the
# game and the page's files beside frostwick.js in the build folder.
set(FROSTWICK_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# The game's screens keep their own frame loops; ASYNCIFY lets every sleep
# and every present hand control back to the browser in the middle of them.
# The data folder is packed into frostwick.data, less what the program never
# reads from it (the pictures compiled in, the desktop icons, a local
# preferences file).
target_link_options(frostwick PRIVATE
  -sASYNCIFY
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's audio and timer code call these; a list in a file, since a dollar
  # sign does not survive the Makefile's quoting.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${FROSTWICK_WEB_DIR}/library_funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${FROSTWICK_WEB_DIR}/pre.js"
  # The pixel ratio SDL sizes the canvas by, and the framebuffer checks.
  "SHELL:--js-library ${FROSTWICK_WEB_DIR}/library_page.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/res@/res"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/res/inc"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/res/icons"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/res/bin/prefs.dat")
set_property(TARGET frostwick APPEND PROPERTY LINK_DEPENDS ${FROSTWICK_WEB_DIR}/pre.js
                                                           ${FROSTWICK_WEB_DIR}/library_page.js
                                                           ${FROSTWICK_WEB_DIR}/library_funcs.json)

foreach(page_file index.html page.js page.css)
  configure_file(${FROSTWICK_WEB_DIR}/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
# Brotli and gzip forms of the page's files beside them, made again when the
# game is linked again or a page file changed.
find_program(FROSTWICK_NODE node REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/precompressed.stamp
                   COMMAND ${FROSTWICK_NODE} ${FROSTWICK_WEB_DIR}/precompress.mjs ${CMAKE_BINARY_DIR}
                   COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/precompressed.stamp
                   DEPENDS frostwick ${FROSTWICK_WEB_DIR}/precompress.mjs ${FROSTWICK_WEB_DIR}/index.html
                           ${FROSTWICK_WEB_DIR}/page.js ${FROSTWICK_WEB_DIR}/page.css
                   COMMENT "Precompressing the page's files"
                   VERBATIM)
add_custom_target(frostwick_precompressed ALL DEPENDS ${CMAKE_BINARY_DIR}/precompressed.stamp)
configure_file(${PROJECT_SOURCE_DIR}/res/icons/hicolor/32x32/apps/frostwick.png
               ${CMAKE_BINARY_DIR}/favicon.png COPYONLY)
