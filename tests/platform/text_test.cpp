// text_test.cpp - text to number, slices, replacement, sine in degrees and
// the random generator.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/platform.h"

namespace {

TEST(TextToIntRaw, ReadsSignPrefixesAndDigitsUpToTheFirstOther) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},
      {"  -17x", -17},
      {"+5", 5},
      {"\t\r\n 7", 7},
      {"%1011", 11},
      {"%1021", 2},
      {"$ff", 255},
      {"$FFg", 255},
      {"-$10", -16},
      {"-%11", -3},
      {"12 34", 12},
      {"007", 7},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"$", 0},
      {"%2", 0},
      {"abc", 0},
      {"- 5", 0},
      {"$-5", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      // Past 32 bits the value wraps around instead of overflowing.
      {"2147483648", INT_MIN},
      {"4294967297", 1},
      {"$FFFFFFFF", -1},
      {"$1FFFFFFFF", -1},
      {"99999999999999999999", 1661992959},
  };
  // Beyond 32 bits only the low half of the number counts: 99999999999999999999 is
  // 0x56BC75E2D630FFFFF, whose low 32 bits, 0x630FFFFF, are the 1661992959 of the last row.
  for (const Case& c : cases) EXPECT_EQ(TextToIntRaw(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextHelpers, LeftMidAndReplace) {
  EXPECT_EQ(LeftText("hello", 2), "he");
  EXPECT_EQ(LeftText("hello", 9), "hello");
  EXPECT_EQ(LeftText("hello", 0), "");
  EXPECT_EQ(LeftText("hello", -1), "");

  // Positions count from 1, and any place outside the text reads as a space, so the result is as
  // long as the count asks: from 4 for 4 gives "lo" and two spaces, from 0 for 2 a space and "h".
  // A count of zero or less gives nothing. The INT_MAX row catches an end position computed as
  // start + count in plain int, which would overflow.
  struct Mid {
    int start, count;
    const char* out;
  } mids[] = {{2, 3, "ell"}, {4, 4, "lo  "}, {0, 2, " h"}, {-1, 3, "  h"},
              {7, 2, "  "},  {1, 0, ""},     {3, -2, ""},  {INT_MAX, 2, "  "}};
  for (const Mid& m : mids) {
    EXPECT_EQ(MidText("hello", m.start, m.count), m.out) << m.start << "," << m.count;
  }

  EXPECT_EQ(ReplaceText("a.b.c", ".", "--"), "a--b--c");
  // Matches are taken from the left and do not overlap: the first two letters become "b" and the
  // third stays.
  EXPECT_EQ(ReplaceText("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceText("x|y", "|", ""), "xy");
  EXPECT_EQ(ReplaceText("aa", "a", "aa"), "aaaa");  // the replacement is not searched again
}

TEST(TextHelpers, SineTakesDegrees) {
  EXPECT_FLOAT_EQ(SinDeg(30), 0.5f);
  EXPECT_FLOAT_EQ(SinDeg(90), 1.0f);
  EXPECT_FLOAT_EQ(SinDeg(-90), -1.0f);
  // Zero is compared with a fixed margin, because EXPECT_FLOAT_EQ scales its margin to the values
  // and leaves almost none at 0.
  EXPECT_NEAR(SinDeg(180), 0.0f, 1e-6);
  EXPECT_NEAR(SinDeg(390), 0.5f, 1e-6);
}

TEST(Random, IntegersCoverBothEndsInEitherOrder) {
  SeedRandom(7);
  std::set<int> forward, backward;
  for (int i = 0; i < 400; ++i) {
    forward.insert(RandomInt(1, 3));
    backward.insert(RandomInt(3, 1));
  }
  EXPECT_EQ(forward, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(backward, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(RandomInt(5, 5), 5);
  std::set<int> wide;
  for (int i = 0; i < 200; ++i) {
    int v = RandomInt(-2, 2);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 2);
    wide.insert(v);
  }
  EXPECT_EQ(wide.size(), 5u);
  // This range holds 2^32 values, a count that no longer fits in 32 bits. The results are dropped;
  // the calls only have to come back.
  for (int i = 0; i < 100; ++i) RandomInt(INT_MIN, INT_MAX);  // the full range is fine too
}

TEST(Random, FloatsStayBelowTheHigherBound) {
  SeedRandom(11);
  // Both start inside the range, so only real draws can carry them to the ends. Of 2000 draws over
  // a width of 3, about 67 should fall in each outermost tenth.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    float v = RandomFloat(2.0f, -1.0f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LT(v, 2.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -0.9f);
  EXPECT_GT(hi, 1.9f);
  EXPECT_EQ(RandomFloat(3.0f, 3.0f), 3.0f);
}

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
  // The first outputs of the standard Mersenne Twister seeded with 5489 are
  // 3499211612 and 581869302; the values below follow from those alone.
  SeedRandom(5489);
  EXPECT_EQ(RandomInt(INT_MIN, INT_MAX), static_cast<int>(3499211612u - 2147483648u));
  // The second draw must use the second output, so this also checks that the draw before it took
  // exactly one. 581869302 leaves 2 when divided by 10.
  EXPECT_EQ(RandomInt(0, 9), static_cast<int>(581869302u % 10));
  SeedRandom(123);
  std::vector<int> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(RandomInt(0, 1000));
  SeedRandom(123);
  for (int i = 0; i < 20; ++i) b.push_back(RandomInt(0, 1000));
  EXPECT_EQ(a, b);
}

}  // namespace
