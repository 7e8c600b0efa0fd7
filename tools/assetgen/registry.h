// registry.h - the generators that assetgen runs. Each generator file
// registers itself with one static ASSETGEN_REGISTER line, so pictures,
// fonts, sounds and texts can be built in separate files.
#pragma once

#include <string>

using GeneratorFn = bool (*)(const std::string& res_dir);

// Returns a dummy value so it can initialise a static.
int RegisterGenerator(const char* name, GeneratorFn fn);

#define ASSETGEN_CONCAT2(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT2(a, b)
#define ASSETGEN_REGISTER(name, fn) \
  static const int ASSETGEN_CONCAT(assetgen_reg_, __LINE__) = RegisterGenerator(name, fn)
