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

# name -> entry function (the names match fuzz/corpus/<name> and
# tests/hardening/crashers/<name>).
set(FROSTWICK_FUZZ_TARGETS
    fuzz_prefs:FuzzPrefs fuzz_language:FuzzLanguage fuzz_level:FuzzLevel fuzz_png:FuzzPng
    fuzz_png_strip:FuzzPngStrip fuzz_ogg:FuzzOgg fuzz_wav:FuzzWav fuzz_font:FuzzFont)
foreach(pair ${FROSTWICK_FUZZ_TARGETS})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 entry)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_target.cpp)
  target_compile_definitions(${name} PRIVATE FROSTWICK_FUZZ_ENTRY=${entry})
  target_compile_options(${name} PRIVATE ${FROSTWICK_FUZZ_FLAGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE frostwick_fuzz_entries)
endforeach()
add_custom_target(fuzz_all DEPENDS fuzz_prefs fuzz_language fuzz_level fuzz_png fuzz_png_strip
                                   fuzz_ogg fuzz_wav fuzz_font)
