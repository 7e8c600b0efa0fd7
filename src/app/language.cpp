// language.cpp - the language list and the localised text table.
//
// A language file is 8-bit text: the first line gives the number N of text
// lines that follow, and line i + 1 becomes TextTable[i].
#include "app/language.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/state_report.h"

std::string LanguageList[256];
int LanguageCount = 0;
std::string TextTable[2048];
std::string MenuLabels[kMenuLabelSlots];
std::string OptionHints[std::size(kOptionHintEntries)];
std::string PlayMenuLabels[std::size(kPlayMenuEntries)];

namespace {

constexpr int kMaxLanguages = 255;
constexpr int kMaxTexts = 2047;

static_assert(LastTextEntry() <= kMaxTexts, "every named text fits the table");

// Element 0 of the hints and the in-play items is not used and stays "".
void RefillLabels() {
  for (std::size_t i = 0; i < std::size(kMenuLabelEntries); ++i)
    MenuLabels[i] = TextTable[kMenuLabelEntries[i]];
  for (std::size_t i = 1; i < std::size(kOptionHintEntries); ++i)
    OptionHints[i] = TextTable[kOptionHintEntries[i]];
  for (std::size_t i = 1; i < std::size(kPlayMenuEntries); ++i)
    PlayMenuLabels[i] = TextTable[kPlayMenuEntries[i]];
}

}  // namespace

// Every entry of the folder counts, whatever it is, except hidden ones (a
// .gitkeep would otherwise sort first and become the default language); its
// name loses its last four characters (the ".txt"). The listing comes sorted
// by name, so the remembered LanguageIndex keeps pointing at the same file.
// Only the first 255 names fit the list.
void BuildLanguageList() {
  LanguageCount = 0;
  for (const std::string& entry : ListDirectory("res\\loc\\")) {
    if (entry[0] == '.') continue;
    if (LanguageCount >= kMaxLanguages) break;
    ++LanguageCount;
    LanguageList[LanguageCount] = LeftText(entry, static_cast<int>(entry.size()) - 4);
  }
  if (LanguageCount == 0) ReportFailure("no language file in res/loc: every text is empty");
}

// Entries above the file's count keep what an earlier language put there; a
// missing file leaves the whole table as it was. The label lists are copied
// afresh either way.
//
// A text is cut after kMaxTextLength characters: more than any screen can
// show of it, so a damaged file's endless line costs no frame anything.
void LoadLanguage(const std::string& name) {
  const std::string path = "loc\\" + name + ".txt";
  std::string why;
  File f = OpenForRead(path, &why);
  if (f) {
    int n = std::min(TextToIntRaw(ReadLine(f, kMaxTextLength)), kMaxTexts);
    for (int i = 1; i <= n; ++i) TextTable[i] = ReadLine(f, kMaxTextLength);
    CloseFile(f);
    if (n <= 0)
      ReportFailure("language file " + HostPath(path) +
                    " holds no texts: its first line gives no count");
  } else {
    ReportFailure("language file " + HostPath(path) + " not loaded: " + why);
  }
  RefillLabels();
  // A page around the game (the web build) puts its own words in this language.
  ReportState("language " + name);
}

void ResetLanguageGlobals() {
  for (std::string& s : LanguageList) s.clear();
  LanguageCount = 0;
  for (std::string& s : TextTable) s.clear();
  for (std::string& s : MenuLabels) s.clear();
  for (std::string& s : OptionHints) s.clear();
  for (std::string& s : PlayMenuLabels) s.clear();
}
