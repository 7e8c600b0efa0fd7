// assetgen - regenerates every picture, font sheet, effect, tune and text of
// res/ (all but the levels and the preferences), the same bytes every run.
//
//   assetgen [--glyph-record <file>] <res-dir> [generator ...]
//
// With no generator names every registered generator runs, in name order.
// --glyph-record writes the pictures whose drawing laid out text, one a
// line, relative to the result folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx_draw.h"
#include "registry.h"

namespace {
struct Entry {
  std::string name;
  GeneratorFn fn;
};
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

int RegisterGenerator(const char* name, GeneratorFn fn) {
  Registry().push_back({name, fn});
  return 0;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string glyph_record;
  if (args.size() >= 2 && args[0] == "--glyph-record") {
    glyph_record = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::fprintf(stderr, "usage: assetgen [--glyph-record <file>] <res-dir> [generator ...]\n");
    return 2;
  }
  std::string res = args[0];
  std::vector<std::string> wanted(args.begin() + 1, args.end());
  auto& reg = Registry();
  std::sort(reg.begin(), reg.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  int failures = 0;
  for (const auto& e : reg) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.name) == wanted.end())
      continue;
    std::printf("assetgen: %s\n", e.name.c_str());
    if (!e.fn(res)) {
      std::fprintf(stderr, "assetgen: generator %s failed\n", e.name.c_str());
      ++failures;
    }
  }
  if (!glyph_record.empty()) {
    std::ofstream out(glyph_record, std::ios::trunc);
    for (const std::string& p : gfx::PicturesWithGlyphs())
      out << std::filesystem::path(p).lexically_relative(res).generic_string() << "\n";
    if (!out) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", glyph_record.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
