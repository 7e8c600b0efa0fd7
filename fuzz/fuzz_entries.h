// fuzz_entries.h - one entry function per reader of outside data, shared by
// the libFuzzer targets and by the test that replays every kept input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzOutcome {
  bool loaded = false;  // the reader accepted the input and produced something
  std::string fault;    // empty when every check after the load held
};

using FuzzEntry = FuzzOutcome (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;  // also the folder name of its seeds and kept crashers
  FuzzEntry entry;
};

// Every target, in a fixed order.
const std::vector<FuzzTarget>& FuzzTargets();
// nullptr when no target has that name.
FuzzEntry FindFuzzEntry(const std::string& name);

// Starts the headless platform once and makes a private scratch folder the
// working folder; every entry writes its input there and loads it back.
// Called by each entry, so calling it yourself is optional.
void FuzzSetUp();
// The scratch folder (absolute, with a trailing '/').
const std::string& FuzzScratchDir();

FuzzOutcome FuzzPrefs(const std::uint8_t* data, std::size_t size);
FuzzOutcome FuzzLanguage(const std::uint8_t* data, std::size_t size);
FuzzOutcome FuzzLevel(const std::uint8_t* data, std::size_t size);
FuzzOutcome FuzzPng(const std::uint8_t* data, std::size_t size);
// The first four bytes choose the cell size, first cell and cell count; the
// rest is the picture.
FuzzOutcome FuzzPngStrip(const std::uint8_t* data, std::size_t size);
FuzzOutcome FuzzOgg(const std::uint8_t* data, std::size_t size);
FuzzOutcome FuzzWav(const std::uint8_t* data, std::size_t size);
FuzzOutcome FuzzFont(const std::uint8_t* data, std::size_t size);
