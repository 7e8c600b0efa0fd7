# The fuzz targets: one libFuzzer executable per reader of outside data, all
# built with AddressSanitizer and UndefinedBehaviorSanitizer. The game's own
# library is instrumented for coverage so the fuzzer sees inside the loaders.
set(FROSTWICK_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer -g)
target_compile_options(frostwick_core PRIVATE ${FROSTWICK_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
target_link_options(frostwick_core INTERFACE -fsanitize=address,undefined)

add_library(frostwick_fuzz_entries STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_entries.cpp)
target_link_libraries(frostwick_fuzz_entries PUBLIC frostwick_core)
target_compile_options(frostwick_fuzz_entries PRIVATE ${FROSTWICK_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)

# One libFuzzer executable per line of targets.def, the one list of targets.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/targets.def target_lines REGEX "^FUZZ_TARGET\\(")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/targets.def)
set(target_names)
foreach(line ${target_lines})
  if(NOT line MATCHES "^FUZZ_TARGET\\(([a-z_0-9]+), *([A-Za-z0-9_]+), *\"[^\"]*\"\\)$")
    message(FATAL_ERROR "fuzz/targets.def: cannot read the line: ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_target.cpp)
  target_compile_definitions(${name} PRIVATE FROSTWICK_FUZZ_ENTRY=${CMAKE_MATCH_2})
  target_compile_options(${name} PRIVATE ${FROSTWICK_FUZZ_FLAGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE frostwick_fuzz_entries)
  list(APPEND target_names ${name})
endforeach()
if(NOT target_names)
  message(FATAL_ERROR "fuzz/targets.def lists no target")
endif()
add_custom_target(fuzz_all DEPENDS ${target_names})
