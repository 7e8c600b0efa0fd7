// levels_main.cpp - the level tool: compiles every level source into its
// .lev file, solves each level, writes its solution as a key script beside
// the source and the table of solution lengths.
//
//   frostwick-levels build [--cap N] <levels folder> <res/bin folder>
//   frostwick-levels solve [--cap N] <level source>
//
// Every check is decided or the run fails: a search that stores N positions
// (--cap) without an answer stops, and the level is reported undecided.
#include <cstdio>
#include <cstdlib>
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

// Binary mode keeps the bytes as they are, carriage returns included; ParseLevelSource strips
// those itself. When the file cannot be opened, out is left as it was.
bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Replaces the whole file. Binary mode matters for .lev data, where a byte of value 10 must not be
// turned into a platform line ending.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Spells out every action, repeats included, for the key script's header and the console;
// ActionRuns is the shorter form for the README.
std::string ActionList(const std::vector<Action>& actions) {
  std::string s;
  for (Action a : actions) {
    if (!s.empty()) s += " ";
    s += ActionName(a);
  }
  return s;
}

// "9 right, climb, place-below, 2 right": the actions with repeats counted.
std::string ActionRuns(const std::vector<Action>& actions) {
  std::string s;
  for (std::size_t i = 0; i < actions.size();) {
    // j stops at the first action that differs from the one at i. It always moves at least one
    // step, so the outer loop ends.
    std::size_t j = i;
    while (j < actions.size() && actions[j] == actions[i]) ++j;
    if (!s.empty()) s += ", ";
    if (j - i > 1) s += std::to_string(j - i) + " ";
    s += ActionName(actions[i]);
    i = j;
  }
  return s;
}

// What Build keeps of a level for the two tables it writes at the end; SolveOne uses one for a
// single level.
struct Report {
  std::string name;
  std::string title;
  LevelChecks checks;
  // Refers into checks, so the result must not be kept longer than the Report.
  const Solution& best() const { return checks.shortest; }
};

// Runs every check of the level. False with the reasons when one is not
// decided or the level has no solution.
bool Analyse(const LevelSource& level, long cap, Report& report, std::vector<std::string>& errors) {
  report.checks = CheckLevel(level.grid, cap);
  // Replaces whatever errors held with the problems CheckLevel reported.
  errors = report.checks.problems;
  // Only a decided check may claim that no solution exists; a search stopped by the cap has proved
  // nothing.
  if (report.checks.decided && !report.best().solved) errors.push_back("no solution exists");
  return errors.empty();
}

// Updates run at 60 a second, as in UpdateClockMs, so 90 updates read "1.5".
std::string Seconds(long updates) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", updates / 60.0);
  return text;
}

// A level without sacks shows "-", and sack_needed() is asked only when there are sacks to do
// without.
const char* SackNeeded(const LevelChecks& c) {
  return !c.has_sacks ? "-" : c.sack_needed() ? "yes" : "no";
}

// The per-level figures of levels/README.md, between its two marker lines.
void WriteFigures(const fs::path& readme, const std::vector<Report>& reports) {
  // Both markers must stand in the README exactly as spelled here, or the figures are not written.
  const std::string begin = "<!-- figures: written by frostwick-levels build -->";
  const std::string end = "<!-- end of figures -->";
  std::string text;
  if (!ReadText(readme, text)) return;
  const std::size_t from = text.find(begin), to = text.find(end);
  // The order test also protects the unsigned to - from below, which would wrap if the end marker
  // came first.
  if (from == std::string::npos || to == std::string::npos || to < from) return;
  std::ostringstream t;
  t << begin << "\n\n"
    << "| level | fewest blocks | sack needed | walk only | shortest: actions | blocks | sacks | "
       "seconds | positions searched (shortest, fewest, no sacks) |\n"
    << "|---|---|---|---|---|---|---|---|---|\n";
  for (const Report& r : reports) {
    const LevelChecks& c = r.checks;
    t << "| " << r.name << " | " << c.fewest.blocks << " | " << SackNeeded(c) << " | "
      << (c.walk_only() ? "yes" : "no") << " | " << c.shortest.actions.size() << " | "
      << c.shortest.blocks << " | " << c.shortest.sacks << " | " << Seconds(c.shortest.updates)
      << " | " << c.shortest.states << ", " << c.fewest.states << ", "
      << (c.has_sacks ? std::to_string(c.sackless.states) : "-") << " |\n";
  }
  t << "\nShortest solutions:\n\n";
  for (const Report& r : reports)
    t << "- " << r.name << ": " << ActionRuns(r.best().actions) << "\n";
  t << "\n";
  // The replaced span starts at the begin marker and stops just before the end marker. The new
  // text opens with the begin marker again, so both are there for the next run.
  text.replace(from, to - from, t.str());
  WriteBytes(readme, text);
}

// Takes each level through parsing, rules, encoding, solving and its key script, then writes both
// tables. A failing level is counted and the run goes on, so one run reports the faults of all
// levels.
int Build(const fs::path& sources, const fs::path& bin, long cap) {
  std::vector<fs::path> files;
  // Three digits and a set name, as in "012-easy.txt". The README, SOLUTIONS.md and .keys files in
  // the same folder do not match.
  const std::regex name("([0-9]{3})-(easy|standard)\\.txt");
  for (const auto& entry : fs::directory_iterator(sources))
    if (std::regex_match(entry.path().filename().string(), name)) files.push_back(entry.path());
  // A directory is listed in no particular order; sorting keeps the output and the table rows the
  // same from run to run.
  std::sort(files.begin(), files.end());
  // An existing folder is fine; one that cannot be made throws the filesystem_error that main
  // reports.
  fs::create_directories(bin);
  std::vector<Report> reports;
  int failures = 0;
  for (const fs::path& file : files) {
    std::smatch m;
    std::string fname = file.filename().string();
    // Matched again to get at the number and the set. The captures point into fname, so it has to
    // be a named string that outlives m.
    std::regex_match(fname, m, name);
    std::string number = m[1], set = m[2];
    std::string text, error;
    LevelSource level;
    if (!ReadText(file, text) || !ParseLevelSource(text, level, error)) {
      std::fprintf(stderr, "%s: %s\n", fname.c_str(), error.c_str());
      ++failures;
      continue;
    }
    // A broken rule fails the run, but the level is still encoded and solved, so its other faults
    // show as well.
    for (const std::string& p : CheckLevelRules(level)) {
      std::fprintf(stderr, "%s: %s\n", fname.c_str(), p.c_str());
      ++failures;
    }
    std::vector<std::uint8_t> lev = EncodeLev(level);
    // 012-easy becomes MPEASY-012.lev and 012-standard becomes 012.lev.
    std::string out_name = (set == "easy" ? "MPEASY-" : "") + number + ".lev";
    // Written before the search, so a level that turns out undecided or unsolvable still has its
    // .lev file.
    WriteBytes(bin / out_name, std::string(lev.begin(), lev.end()));
    Report report;
    report.name = number + "-" + set;
    report.title = level.title;
    std::vector<std::string> errors;
    // Without a decided solution there is nothing to replay, so the level gets no key script and
    // no table row.
    if (!Analyse(level, cap, report, errors)) {
      for (const std::string& e : errors)
        std::fprintf(stderr, "%s: %s\n", fname.c_str(), e.c_str());
      ++failures;
      continue;
    }
    const LevelChecks& checks = report.checks;
    const Solution& best = report.best();
    // Level 001 may be finished by walking alone, in both sets; any other level that can be counts
    // as a failure.
    if (checks.walk_only() && number != "001") {
      std::fprintf(stderr, "%s: can be finished without placing a block\n", fname.c_str());
      ++failures;
    }
    KeyScript script = ScriptFor(level.grid, best.actions);
    const IceSlack slack = MeasureIceSlack(level.grid, script);
    // The slack means something only when the solution left some ice cells. A slack equal to the
    // floor passes.
    if (slack.cells > 0 && slack.least < IceSlackFloor(number, set)) {
      std::fprintf(stderr,
                   "%s: the solution leaves the ice at (%d, %d) %ld updates before it "
                   "breaks, below the floor of %ld\n",
                   fname.c_str(), slack.column, slack.row, slack.least, IceSlackFloor(number, set));
      ++failures;
    }
    std::ostringstream header;
    header << report.name << ": " << best.actions.size() << " actions, " << best.blocks
           << " blocks, " << best.sacks << " sacks\n"
           << "actions: " << ActionList(best.actions) << "\n"
           << "frame = updates of the level attempt after which the key event happens";
    WriteBytes(sources / (report.name + ".keys"), FormatKeyScript(script, header.str()));
    // The search without sacks adds its time only for levels that have sacks.
    const double seconds =
        best.seconds + checks.fewest.seconds + (checks.has_sacks ? checks.sackless.seconds : 0);
    std::printf(
        "%-13s %3zu actions %2d blocks %d sacks %5ld updates; fewest blocks %d; sack needed %s; "
        "positions %ld, %ld, %ld; %.2f s%s\n",
        report.name.c_str(), best.actions.size(), best.blocks, best.sacks, best.updates,
        checks.fewest.blocks, SackNeeded(checks), best.states, checks.fewest.states,
        checks.sackless.states, seconds, checks.walk_only() ? "  WALKABLE" : "");
    // Reached also by levels that broke a rule, can be walked or leave too little ice slack: they
    // fail the run but keep their rows.
    reports.push_back(report);
  }
  std::ostringstream md;
  md << "# Solutions\n\n"
     << "Written by `frostwick-levels build`: the shortest solution the solver found for each "
        "level, counted in player actions (a walk or turn, a block placed beside, below or "
        "under the player, a wait for ice to break). Blocks and sacks are those the solution "
        "uses; \"fewest blocks\" is the least any solution can place, \"walk only\" says "
        "whether that is none, and \"sack needed\" whether every solution takes a sack. Every "
        "figure comes from a search that finished, and every solution behind it was replayed "
        "to the exit.\n\n"
     << "| level | title | actions | blocks | sacks | seconds | fewest blocks | walk only | sack "
        "needed |\n"
     << "|---|---|---|---|---|---|---|---|---|\n";
  for (const Report& r : reports) {
    const LevelChecks& c = r.checks;
    md << "| " << r.name << " | " << r.title << " | " << c.shortest.actions.size() << " | "
       << c.shortest.blocks << " | " << c.shortest.sacks << " | " << Seconds(c.shortest.updates)
       << " | " << c.fewest.blocks << " | " << (c.walk_only() ? "yes" : "no") << " | "
       << SackNeeded(c) << " |\n";
  }
  // This file is written anew each time, whereas the README changes only between its markers.
  WriteBytes(sources / "SOLUTIONS.md", md.str());
  WriteFigures(sources / "README.md", reports);
  return failures == 0 ? 0 : 1;
}

// Prints its findings and writes no files. Broken rules are listed but do not change the exit
// code; a source that cannot be read or parsed, or a level Analyse turns down, gives 1.
int SolveOne(const fs::path& file, long cap) {
  std::string text, error;
  LevelSource level;
  if (!ReadText(file, text) || !ParseLevelSource(text, level, error)) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
    return 1;
  }
  for (const std::string& p : CheckLevelRules(level)) std::printf("rule: %s\n", p.c_str());
  Report report;
  std::vector<std::string> errors;
  if (!Analyse(level, cap, report, errors)) {
    for (const std::string& e : errors) std::printf("%s\n", e.c_str());
    return 1;
  }
  const LevelChecks& c = report.checks;
  const Solution& best = report.best();
  std::printf("%zu actions, %d blocks, %d sacks, %ld updates, %ld states\n%s\n",
              best.actions.size(), best.blocks, best.sacks, best.updates, best.states,
              ActionList(best.actions).c_str());
  std::printf("fewest blocks: %d (%s)\n", c.fewest.blocks, ActionList(c.fewest.actions).c_str());
  std::printf("walk only: %s; sack needed: %s\n", c.walk_only() ? "yes" : "no", SackNeeded(c));
  // The slack is only reported here; the floor that Build holds it to is not applied.
  const IceSlack slack = MeasureIceSlack(level.grid, ScriptFor(level.grid, best.actions));
  if (slack.cells > 0)
    std::printf("ice: %d cells left before they break, the least slack %ld updates at (%d, %d)\n",
                slack.cells, slack.least, slack.column, slack.row);
  return 0;
}

}  // namespace

// Exit code 0 means every check held, 1 that a level or a folder failed, 2 that the command line
// was wrong.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A folder that is missing or cannot be written ends the run with the
  // reason, not with an uncaught exception's abort.
  // --cap N: the positions each search may store before it stops undecided.
  long cap = SolveOptions{}.max_states;
  // The option is recognised only straight after the command word; anywhere else it counts as an
  // ordinary argument and the call ends at the usage text.
  if (args.size() >= 3 && args[1] == "--cap") {
    char* end = nullptr;
    cap = std::strtol(args[2].c_str(), &end, 10);
    // Refuses trailing characters, as in "500k", and also an empty word, which strtol reads as 0.
    if (*end != '\0' || cap <= 0) {
      std::fprintf(stderr, "frostwick-levels: --cap takes a number of positions above 0\n");
      return 2;
    }
    // Drops the option and its number, so "build --cap 500 a b" becomes "build a b" and the counts
    // below fit either form.
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  try {
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2], cap);
    if (args.size() == 2 && args[0] == "solve") return SolveOne(args[1], cap);
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "frostwick-levels: %s\n", e.what());
    return 1;
  }
  // An unknown command or a wrong number of arguments ends up here.
  std::fprintf(stderr,
               "usage: frostwick-levels build [--cap N] <levels folder> <res/bin folder>\n"
               "       frostwick-levels solve [--cap N] <level source>\n");
  return 2;
}
