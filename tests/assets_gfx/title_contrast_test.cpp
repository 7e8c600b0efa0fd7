// title_contrast_test.cpp - every text of the title screen and its menus
// reads against the picture behind it: the contrast of the text's colour
// with the brightest part of the background under its letters, in every
// language, measured on what the game itself draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/startup.h"
#include "frontend/option_rows.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "text/colour_text.h"

namespace {

// Relative luminance of an sRGB colour (0..1), as contrast ratios use it.
double Luminance(int r, int g, int b) {
  auto lin = [](int v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Luminance(std::uint32_t p) {
  return Luminance(static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                   static_cast<int>(p & 255));
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Large, bold text (every text here is 20 px or more) reads at a contrast of
// 3 or better.
constexpr double kLeastContrast = 3.0;
// A few stars or the edge of a glow may lie under a letter; the measure is
// the background at the 90th percentile of brightness under the text.
constexpr double kPercentile = 0.9;

struct Text {
  std::string what;  // for the report
  std::string text;
  int x, y;
  std::string colour;
  float scale_x, scale_y;
  int centred;
};

class TitleContrastTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    harness::RunOutcome start = harness::RunToEnd(StartUp);
    ASSERT_TRUE(start.returned) << "start-up did not finish";
  }

  // The title's background as a screen draws it once the intro is over,
  // in the given shade (255 main menu, 150 the dimmed sub-screens), with
  // the lights in `lights_frame`.
  static std::vector<std::uint32_t> Background(int shade, int lights_frame) {
    ClearScreen();
    SetColor(shade, shade, shade);
    SetAlpha(1.0f);
    DrawImage(TitleBackImage, 0, -768);
    DrawImage(TitleLightsImage, 147, 394, lights_frame);
    DrawImage(TitleLight2Image, 822, 407, 0);
    SetColor(255, 255, 255);
    PresentFrame();
    return headless::FramePixels();
  }

  // Where the text puts ink: the pixels a black screen no longer shows as
  // black once the text is drawn.
  static std::vector<bool> Ink(const Text& t) {
    ClearScreen();
    DrawColourText(t.text, t.x, t.y, t.colour, t.scale_x, t.scale_y, t.centred);
    PresentFrame();
    std::vector<std::uint32_t> px = headless::FramePixels();
    std::vector<bool> ink(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) ink[i] = (px[i] & 0xFFFFFFu) != 0;
    return ink;
  }

  // The lower of the two contrasts (one per lights frame) of the text's
  // colour against the background under its ink.
  double Measure(const Text& t, int shade) {
    int r = 0, g = 0, b = 0;
    EXPECT_TRUE(LookupColourName(t.colour, r, g, b)) << t.colour;
    const double text_lum = Luminance(r, g, b);
    std::vector<bool> ink = Ink(t);
    double worst = 1e9;
    for (int frame = 0; frame < 2; ++frame) {
      std::vector<std::uint32_t>& back = backgrounds_[{shade, frame}];
      if (back.empty()) back = Background(shade, frame);
      std::vector<double> under;
      for (std::size_t i = 0; i < ink.size(); ++i)
        if (ink[i]) under.push_back(Luminance(back[i]));
      if (under.empty()) return 0;  // nothing drawn: reported as a failure
      std::size_t k = static_cast<std::size_t>(kPercentile * (under.size() - 1));
      std::nth_element(under.begin(), under.begin() + static_cast<long>(k), under.end());
      worst = std::min(worst, Contrast(text_lum, under[k]));
    }
    return worst;
  }

  // Drawn once per shade and lights frame.
  std::map<std::pair<int, int>, std::vector<std::uint32_t>> backgrounds_;

  void ExpectReadable(const std::vector<Text>& texts, int shade, const std::string& screen) {
    for (const Text& t : texts) {
      if (t.text.empty()) continue;
      double c = Measure(t, shade);
      std::printf("%-10s %-22s %-12s %5.2f  %s\n", screen.c_str(), t.what.c_str(),
                  LanguageList[LanguageIndex].c_str(), c, t.text.c_str());
      EXPECT_GE(c, kLeastContrast)
          << screen << ": " << t.what << " \"" << t.text << "\" in " << LanguageList[LanguageIndex];
    }
  }
};

std::vector<Text> MainMenuTexts() {
  std::vector<Text> t;
  for (int i = 0; i <= 6; ++i) {
    const int y = 320 + 40 * i;
    t.push_back({"item " + std::to_string(i), MenuLabels[i], 512, y, "red", 0.95f, 0.95f, 1});
    // chosen, at the top of its pulse
    t.push_back({"item " + std::to_string(i) + " chosen", MenuLabels[i], 516, y - 3, "green", 1.6f,
                 1.18f, 1});
  }
  t.push_back({"not available", TextTable[87], 512, 684, "white", 0.95f, 0.95f, 1});
  t.push_back({"copyright", CopyrightNotice, 512, 748, "white", 0.65f, 0.65f, 1});
  t.push_back({"label", TextTable[98], 4, 4, "red", 0.95f, 0.95f, 0});
  return t;
}

std::vector<Text> SubScreenTexts() {
  std::vector<Text> t;
  // difficulty selection
  t.push_back({"difficulty heading", TextTable[57], 512, 260, "yellow", 0.95f, 0.95f, 1});
  t.push_back({"easy set", TextTable[58], 284, 579, "red", 1.2f, 1.2f, 0});
  t.push_back({"standard set", TextTable[59], 672, 580, "red", 1.2f, 1.2f, 0});
  // options, row by row as the menu lays them out
  int row = 0;
  for (const frontend::OptionRow& r : frontend::kOptionRows) {
    const std::string name = "option row " + std::to_string(++row);
    t.push_back({name, MenuLabels[frontend::LabelElement(r)], 312, r.y, "red", 0.95f, 0.95f, 0});
    if (r.hint != kTextNone)
      t.push_back({name + " hint", OptionHints[frontend::HintElement(r)], 512, 584, "white", 0.75f,
                   0.75f, 1});
    if (r.value == frontend::OptionValue::kScreenMode) {
      t.push_back({"screen mode", TextTable[kTextWindow], 542, r.y, "green", 0.95f, 0.95f, 0});
      t.push_back({"full screen", TextTable[kTextFullScreen], 542, r.y, "green", 0.95f, 0.95f, 0});
    }
    if (r.value == frontend::OptionValue::kLanguage)
      t.push_back({"language", LanguageList[LanguageIndex], 542, r.y, "green", 0.95f, 0.95f, 0});
  }
  // instructions: the screen's heading and page line, then every page
  t.push_back({"instructions heading", TextTable[15], 512, 32, "yellow", 1.2f, 1.2f, 1});
  t.push_back({"page line", TextTable[14] + " 4 / 4", 32, 736, "white", 0.65f, 0.65f, 0});
  struct Line {
    int entry, y;
    bool heading;
  };
  const std::vector<Line> lines = {
      {16, 122, true},  {17, 162, false}, {18, 282, true},  {19, 322, false}, {20, 442, true},
      {21, 482, false}, {22, 122, true},  {23, 162, false}, {24, 282, true},  {25, 322, false},
      {26, 442, true},  {27, 482, false}, {28, 122, true},  {29, 162, false}, {30, 282, true},
      {31, 322, false}, {32, 347, false}, {33, 442, true},  {34, 482, false}, {35, 132, true},
      {36, 192, true},  {37, 222, false}, {38, 282, true},  {39, 322, false}, {85, 422, true},
      {86, 462, false}};
  for (const Line& l : lines) {
    t.push_back({"instructions " + std::to_string(l.entry), TextTable[l.entry], 260, l.y,
                 l.heading ? "green" : "white", l.heading ? 0.98f : 0.75f,
                 l.heading ? 0.98f : 0.75f, 0});
  }
  return t;
}

TEST_F(TitleContrastTest, EveryTextReadsAgainstTheTitlePictureInEveryLanguage) {
  ASSERT_GE(LanguageCount, 1);
  for (int lang = 1; lang <= LanguageCount; ++lang) {
    LanguageIndex = lang;
    LoadLanguage(LanguageList[lang]);
    ExpectReadable(MainMenuTexts(), 255, "main menu");
    ExpectReadable(SubScreenTexts(), 150, "sub-screen");
  }
}

}  // namespace
