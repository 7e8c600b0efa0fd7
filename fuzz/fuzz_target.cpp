// fuzz_target.cpp - the libFuzzer main of one target; the build picks the
// entry function with FROSTWICK_FUZZ_ENTRY.
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzOutcome outcome = FROSTWICK_FUZZ_ENTRY(data, size);
  if (!outcome.fault.empty()) {
    std::fprintf(stderr, "frostwick fuzz fault: %s\n", outcome.fault.c_str());
    std::abort();
  }
  return 0;
}
