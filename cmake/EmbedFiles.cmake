# EmbedFiles.cmake - turns a file into a C++ source holding its bytes.
#
# Included from a CMake list, it defines
#   frostwick_embed_file(<target> <input> <symbol>)
# which adds a generated source to <target> defining
#   const unsigned char <symbol>[];  const std::size_t <symbol>Size;
# and regenerates it whenever the input changes. A missing input embeds an
# empty block (with a warning) and makes CMake look again once it appears.
#
# Run as a script (cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -P
# EmbedFiles.cmake) it writes one such source.

if(CMAKE_SCRIPT_MODE_FILE)
  if(EXISTS "${INPUT}")
    file(READ "${INPUT}" hex HEX)
    file(SIZE "${INPUT}" size)
  else()
    set(hex "")
    set(size 0)
  endif()
  if(size EQUAL 0)
    set(bytes "0")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  endif()
  file(WRITE "${OUTPUT}.tmp"
       "// Generated from ${INPUT} by EmbedFiles.cmake; do not edit.\n"
       "#include <cstddef>\n"
       "extern const unsigned char ${SYMBOL}[];\n"
       "extern const std::size_t ${SYMBOL}Size;\n"
       "const unsigned char ${SYMBOL}[] = {${bytes}};\n"
       "const std::size_t ${SYMBOL}Size = ${size};\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(FROSTWICK_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(frostwick_embed_file target input symbol)
  get_filename_component(name "${input}" NAME)
  string(MAKE_C_IDENTIFIER "${name}" stem)
  set(output "${CMAKE_BINARY_DIR}/embedded/${stem}.cpp")
  set(depends "${FROSTWICK_EMBED_SCRIPT}")
  if(EXISTS "${input}")
    list(APPEND depends "${input}")
  else()
    message(WARNING "${input} is missing: embedding an empty picture in its place")
    # Re-run CMake when the file turns up: watch the nearest folder that
    # already exists on its way.
    get_filename_component(watch "${input}" DIRECTORY)
    while(NOT EXISTS "${watch}")
      get_filename_component(watch "${watch}" DIRECTORY)
    endwhile()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${watch}")
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P "${FROSTWICK_EMBED_SCRIPT}"
    DEPENDS ${depends}
    COMMENT "Embedding ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
