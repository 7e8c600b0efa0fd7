// assetgen - regenerates every picture, font sheet, effect, tune and text of
// res/ (all but the levels and the preferences), the same bytes every run.
//
//   assetgen <res-dir> [generator ...]
//
// With no generator names every registered generator runs, in name order.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen <res-dir> [generator ...]\n");
    return 2;
  }
  std::string res = argv[1];
  std::vector<std::string> wanted(argv + 2, argv + argc);
  auto& reg = Registry();
  std::sort(reg.begin(), reg.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  int failures = 0;
  for (const auto& e : reg) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.name) == wanted.end()) continue;
    std::printf("assetgen: %s\n", e.name.c_str());
    if (!e.fn(res)) {
      std::fprintf(stderr, "assetgen: generator %s failed\n", e.name.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
