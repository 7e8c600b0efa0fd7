// files_test.cpp - streams, line reading, reading past the end, atomic
// replacement, folders and paths.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

using harness::ReadFileBytes;
using harness::WriteFile;

// Adds nothing to the harness fixture. The tests use relative paths, and the listings below rely
// on the current folder holding nothing but "res" at the start.
class FilesTest : public harness::HeadlessTest {};

TEST_F(FilesTest, ReadLineSplitsOnLineFeedAndZeroAndDropsCarriageReturns) {
  // The length is given because the text holds a zero byte: without it the string would end after
  // "three", at 16 of the 26 bytes.
  WriteFile("lines.txt", std::string("one\r\ntwo\n\nth\rree\0four\nlast", 26));
  File f = OpenForRead("lines.txt");
  ASSERT_NE(f, nullptr);
  std::vector<std::string> lines;
  while (!FileEof(f)) lines.push_back(ReadLine(f));
  // Two line feeds in a row give an empty line, a carriage return vanishes even inside a word, and
  // "last" counts although no line feed ends it.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three", "four", "last"}));
  // Reading a line at the end is not an error, unlike reading a number there.
  EXPECT_EQ(ReadLine(f), "");
  EXPECT_FALSE(FileError(f));
  CloseFile(f);
}

TEST_F(FilesTest, LittleEndianValuesRoundTrip) {
  // Writing empties a file that was there: none of its old bytes remain.
  WriteFile("values.bin", std::vector<std::uint8_t>(32, 0xAA));
  File w = OpenForWrite("values.bin");
  ASSERT_NE(w, nullptr);
  WriteInt(w, 0x01020304);
  WriteInt(w, -2);
  WriteFloat(w, 1.5f);
  WriteByte(w, 0x1FF);  // low 8 bits only
  CloseFile(w);
  // Thirteen bytes: -2 is FE FF FF FF, and 1.5f is 0x3FC00000, stored lowest byte first.
  EXPECT_EQ(ReadFileBytes("values.bin"), (std::vector<std::uint8_t>{4, 3, 2, 1, 0xFE, 0xFF, 0xFF,
                                                                    0xFF, 0, 0, 0xC0, 0x3F, 0xFF}));
  File r = OpenForRead("values.bin");
  EXPECT_EQ(ReadInt(r), 0x01020304);
  EXPECT_EQ(ReadInt(r), -2);
  EXPECT_EQ(ReadFloat(r), 1.5f);
  EXPECT_EQ(ReadByte(r), 255);
  EXPECT_FALSE(FileError(r));
  CloseFile(r);
}

TEST_F(FilesTest, ReadingPastTheEndFailsForGoodAndGivesZero) {
  WriteFile("short.bin", std::vector<std::uint8_t>{7, 1, 2, 3});
  File f = OpenForRead("short.bin");
  EXPECT_EQ(ReadByte(f), 7);
  // A value cut short gives 0, not a number built from the bytes that were there.
  EXPECT_EQ(ReadInt(f), 0);  // only three bytes left
  EXPECT_TRUE(FileError(f));
  // The failure sticks: this gives 0, not one of the three bytes the integer could not use.
  EXPECT_EQ(ReadByte(f), 0);
  EXPECT_EQ(ReadFloat(f), 0.0f);
  EXPECT_EQ(ReadLine(f), "");
  EXPECT_TRUE(FileError(f));
  CloseFile(f);

  // No stream at all: every call is harmless.
  EXPECT_EQ(OpenForRead("missing.bin"), nullptr);
  // A folder does not open as a file.
  EXPECT_EQ(OpenForRead("."), nullptr);
  EXPECT_EQ(ReadByte(nullptr), 0);
  EXPECT_EQ(ReadLine(nullptr), "");
  WriteInt(nullptr, 3);
  CloseFile(nullptr);
  EXPECT_EQ(OpenForWrite("no_such_folder/x.bin"), nullptr);
}

TEST_F(FilesTest, ReplacementIsAllOrNothing) {
  WriteFile("prefs.dat", std::string("old"));
  File dropped = OpenForReplace("prefs.dat");
  ASSERT_NE(dropped, nullptr);
  WriteByte(dropped, 'x');
  CloseFile(dropped);  // never committed: the old file stays
  EXPECT_EQ(ReadFileBytes("prefs.dat"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(ListDirectory("."), (std::vector<std::string>{"prefs.dat", "res"}));

  File f = OpenForReplace("prefs.dat");
  WriteInt(f, 42);
  // The commit also ends the stream, so no CloseFile follows it here.
  EXPECT_TRUE(CommitFile(f));
  EXPECT_EQ(ReadFileBytes("prefs.dat"), (std::vector<std::uint8_t>{42, 0, 0, 0}));
  // No temporary file is left behind either way.
  EXPECT_EQ(ListDirectory("."), (std::vector<std::string>{"prefs.dat", "res"}));
  EXPECT_EQ(OpenForReplace("no_such_folder\\prefs.dat"), nullptr);
  EXPECT_FALSE(CommitFile(nullptr));
}

TEST_F(FilesTest, FoldersListSortedAndBackslashPathsWork) {
  WriteFile("loc/norsk.txt", std::string("x"));
  WriteFile("loc/English.txt", std::string("y"));
  WriteFile("loc/deutsch.txt", std::string("z"));
  WriteFile("loc/sub/inner.txt", std::string("w"));
  // The order is by byte value, so capital "E" comes before "d". Subfolders are listed by name,
  // but not what is in them.
  EXPECT_EQ(ListDirectory("loc\\"),
            (std::vector<std::string>{"English.txt", "deutsch.txt", "norsk.txt", "sub"}));
  EXPECT_TRUE(ListDirectory("nowhere").empty());
  EXPECT_EQ(HostPath("res\\bin\\prefs.dat"), "res/bin/prefs.dat");
  EXPECT_TRUE(FileExists("loc\\sub\\inner.txt"));
  EXPECT_FALSE(FileExists("loc\\sub"));
  EXPECT_TRUE(DirExists("loc\\sub"));

  std::string here = CurrentDir();
  EXPECT_TRUE(ChangeDir("loc\\sub"));
  EXPECT_EQ(CurrentDir(), here + "/loc/sub");
  // A failed change leaves the current folder as it was.
  EXPECT_FALSE(ChangeDir("nowhere"));
  EXPECT_EQ(CurrentDir(), here + "/loc/sub");
  // Back up two levels, since the paths below start from the test's own folder.
  EXPECT_TRUE(ChangeDir("..\\.."));

  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(LoadFileBytes("loc\\norsk.txt", bytes));
  EXPECT_EQ(bytes, std::vector<std::uint8_t>{'x'});
  // The buffer still holds the "x" from the load before; a failed load must empty it.
  EXPECT_FALSE(LoadFileBytes("loc\\none.txt", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(LoadFileBytes("loc", bytes));

  // A file larger than any one read comes in whole (pictures and music are).
  std::vector<std::uint8_t> big(200000);
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 4096
  // is 16, so a block read twice or out of place shows up.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  WriteFile("big.bin", big);
  EXPECT_TRUE(LoadFileBytes("big.bin", bytes));
  EXPECT_EQ(bytes, big);
}

TEST_F(FilesTest, EmbeddedBlocksAreFoundUnderTheirNames) {
  static const std::uint8_t block[] = {1, 2, 3};
  RegisterEmbedded("res\\inc\\block.bin", block, sizeof block);
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  ASSERT_TRUE(FindEmbedded("res\\inc\\block.bin", &data, &size));
  // The same address comes back, not a copy, so a registered block must outlive its use; hence the
  // static array.
  EXPECT_EQ(data, block);
  EXPECT_EQ(size, 3u);
  EXPECT_FALSE(FindEmbedded("res\\inc\\other.bin", &data, &size));
  std::vector<std::uint8_t> bytes;
  // Loading by name also finds registered blocks; this test writes no such file to disk.
  EXPECT_TRUE(LoadFileBytes("res\\inc\\block.bin", bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(FilesTest, FolderWritability) {
  EXPECT_TRUE(IsFolderWritable("."));
  EXPECT_FALSE(IsFolderWritable("no_such_folder"));
  EXPECT_EQ(ListDirectory("."), std::vector<std::string>{"res"});  // the probe left nothing
  // Empty until a folder is set, then returned exactly as given.
  EXPECT_EQ(UserPrefsDir(), "");
  headless::SetUserPrefsDir("/tmp/prefs/");
  EXPECT_EQ(UserPrefsDir(), "/tmp/prefs/");
  EXPECT_FALSE(ExecutableDir().empty());
}

}  // namespace
