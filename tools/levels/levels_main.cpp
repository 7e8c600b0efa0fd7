// levels_main.cpp - the level tool: compiles every level source into its
// .lev file, solves each level, writes its solution as a key script beside
// the source and the table of solution lengths.
//
//   frostwick-levels build <levels folder> <res/bin folder>
//   frostwick-levels solve <level source>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ice_slack.h"
#include "level_source.h"
#include "solver.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ActionList(const std::vector<Action>& actions) {
  std::string s;
  for (Action a : actions) {
    if (!s.empty()) s += " ";
    s += ActionName(a);
  }
  return s;
}

struct Report {
  std::string name;
  std::string title;
  Solution best;
  bool walk_only = false;  // solvable without placing a block
  bool sackless = false;   // solvable without collecting a sack
  bool has_sacks = false;
  bool has_ice = false;
};

bool Analyse(const LevelSource& level, Report& report, std::string& error) {
  report.best = Solve(level.grid);
  if (!report.best.solved) {
    error = report.best.exhausted ? "no solution exists" : "search limit reached";
    return false;
  }
  SolveOptions walking;
  walking.allow_blocks = false;
  report.walk_only = Solve(level.grid, walking).solved;
  for (auto& column : level.grid.tiles)
    for (int v : column) {
      report.has_sacks |= v == TileSack;
      report.has_ice |= v == TileIce;
    }
  if (report.has_sacks) {
    SolveOptions no_sacks;
    no_sacks.allow_sacks = false;
    report.sackless = Solve(level.grid, no_sacks).solved;
  }
  return true;
}

int Build(const fs::path& sources, const fs::path& bin) {
  std::vector<fs::path> files;
  const std::regex name("([0-9]{3})-(easy|standard)\\.txt");
  for (const auto& entry : fs::directory_iterator(sources))
    if (std::regex_match(entry.path().filename().string(), name)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  fs::create_directories(bin);
  std::vector<Report> reports;
  int failures = 0;
  for (const fs::path& file : files) {
    std::smatch m;
    std::string fname = file.filename().string();
    std::regex_match(fname, m, name);
    std::string number = m[1], set = m[2];
    std::string text, error;
    LevelSource level;
    if (!ReadText(file, text) || !ParseLevelSource(text, level, error)) {
      std::fprintf(stderr, "%s: %s\n", fname.c_str(), error.c_str());
      ++failures;
      continue;
    }
    for (const std::string& p : CheckLevelRules(level)) {
      std::fprintf(stderr, "%s: %s\n", fname.c_str(), p.c_str());
      ++failures;
    }
    std::vector<std::uint8_t> lev = EncodeLev(level);
    std::string out_name = (set == "easy" ? "MPEASY-" : "") + number + ".lev";
    WriteBytes(bin / out_name, std::string(lev.begin(), lev.end()));
    Report report;
    report.name = number + "-" + set;
    report.title = level.title;
    if (!Analyse(level, report, error)) {
      std::fprintf(stderr, "%s: %s\n", fname.c_str(), error.c_str());
      ++failures;
      continue;
    }
    if (report.walk_only && number != "001") {
      std::fprintf(stderr, "%s: can be finished without placing a block\n", fname.c_str());
      ++failures;
    }
    KeyScript script = ScriptFor(level.grid, report.best.actions);
    const IceSlack slack = MeasureIceSlack(level.grid, script);
    if (slack.cells > 0 && slack.least < IceSlackFloor(number, set)) {
      std::fprintf(stderr,
                   "%s: the solution leaves the ice at (%d, %d) %ld updates before it "
                   "breaks, below the floor of %ld\n",
                   fname.c_str(), slack.column, slack.row, slack.least, IceSlackFloor(number, set));
      ++failures;
    }
    std::ostringstream header;
    header << report.name << ": " << report.best.actions.size() << " actions, "
           << report.best.blocks << " blocks, " << report.best.sacks << " sacks\n"
           << "actions: " << ActionList(report.best.actions) << "\n"
           << "frame = updates of the level attempt after which the key event happens";
    WriteBytes(sources / (report.name + ".keys"), FormatKeyScript(script, header.str()));
    std::printf("%-13s %3zu actions %2d blocks %d sacks %5ld updates %8ld states%s%s\n",
                report.name.c_str(), report.best.actions.size(), report.best.blocks,
                report.best.sacks, report.best.updates, report.best.states,
                report.walk_only ? "  WALKABLE" : "",
                report.has_sacks && report.sackless ? "  sack optional" : "");
    reports.push_back(report);
  }
  std::ostringstream md;
  md << "# Solutions\n\n"
     << "Written by `frostwick-levels build`: the shortest solution the solver found for each "
        "level, counted in player actions (a walk or turn, a block placed beside, below or "
        "under the player, a wait for ice to break). Blocks and sacks are those the solution "
        "uses; \"walk only\" says whether the level can be finished without placing a block.\n\n"
     << "| level | title | actions | blocks | sacks | seconds | walk only | sack needed |\n"
     << "|---|---|---|---|---|---|---|---|\n";
  for (const Report& r : reports) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.best.updates / 60.0);
    md << "| " << r.name << " | " << r.title << " | " << r.best.actions.size() << " | "
       << r.best.blocks << " | " << r.best.sacks << " | " << seconds << " | "
       << (r.walk_only ? "yes" : "no") << " | "
       << (!r.has_sacks ? "-"
           : r.sackless ? "no"
                        : "yes")
       << " |\n";
  }
  WriteBytes(sources / "SOLUTIONS.md", md.str());
  return failures == 0 ? 0 : 1;
}

int SolveOne(const fs::path& file) {
  std::string text, error;
  LevelSource level;
  if (!ReadText(file, text) || !ParseLevelSource(text, level, error)) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
    return 1;
  }
  for (const std::string& p : CheckLevelRules(level)) std::printf("rule: %s\n", p.c_str());
  Report report;
  if (!Analyse(level, report, error)) {
    std::printf("%s (%ld states)\n", error.c_str(), report.best.states);
    return 1;
  }
  std::printf("%zu actions, %d blocks, %d sacks, %ld updates, %ld states\n%s\n",
              report.best.actions.size(), report.best.blocks, report.best.sacks,
              report.best.updates, report.best.states, ActionList(report.best.actions).c_str());
  std::printf("walk only: %s; sacks optional: %s\n", report.walk_only ? "yes" : "no",
              report.has_sacks ? (report.sackless ? "yes" : "no") : "-");
  const IceSlack slack = MeasureIceSlack(level.grid, ScriptFor(level.grid, report.best.actions));
  if (slack.cells > 0)
    std::printf("ice: %d cells left before they break, the least slack %ld updates at (%d, %d)\n",
                slack.cells, slack.least, slack.column, slack.row);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A folder that is missing or cannot be written ends the run with the
  // reason, not with an uncaught exception's abort.
  try {
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "solve") return SolveOne(args[1]);
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "frostwick-levels: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: frostwick-levels build <levels folder> <res/bin folder>\n"
               "       frostwick-levels solve <level source>\n");
  return 2;
}
