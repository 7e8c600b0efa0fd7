// data_folder_message_test.cpp - the Windows exe started without its res
// folder (a single file taken out of the zip): the message tells the player
// what to do and names only the folders the exe really looked in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startup.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

using DataFolderMessageTest = harness::HeadlessTest;

TEST_F(DataFolderMessageTest, NoResBesideTheExeSaysToExtractTheWholeZip) {
  fs::create_directories("lone/exe");
  ASSERT_TRUE(ChangeDir("lone"));
  const std::string exe = (StartDir() / "lone" / "exe").string() + "/";
  headless::SetExecutableDir(exe);
  harness::RunOutcome out = harness::RunToEnd(RunProgram);
  headless::SetExecutableDir("");
  EXPECT_TRUE(out.ended);
  EXPECT_NE(out.exit_code, 0);
  ASSERT_FALSE(headless::Messages().empty());
  const std::string& msg = headless::Messages().back();
  EXPECT_NE(msg.find("Extract the whole zip"), std::string::npos) << msg;
  EXPECT_NE(msg.find("frostwick.exe"), std::string::npos) << msg;
  EXPECT_NE(msg.find(exe), std::string::npos) << msg;
  // No Unix install folder: there is none on Windows.
  EXPECT_EQ(msg.find("share/frostwick"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("/usr"), std::string::npos) << msg;
}

}  // namespace
