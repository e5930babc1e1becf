// velarik-cli's archive commands and its `menu N` image kind, run as a user runs them.
#include "menuarchive/archive_fixture.h"

TEST(MenuCli, ArchiveInfoAndExpand) {
  ArchiveGame g;
  std::string out;
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "archive info " + Quoted(g.game) + " --json", &out), 0) << out;
  EXPECT_NE(out.find("\"entries\":840"), std::string::npos) << out;
  EXPECT_NE(out.find("\"teamPacked\":495"), std::string::npos) << out;
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "archive expand " + Quoted(g.game) + " --json", &out), 0) << out;
  // The match needs the two fields side by side in this order, so moving a field in the JSON
  // output breaks the test.
  EXPECT_NE(out.find("\"teamPacked\":0,\"rebuilt\":true"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(BackupOf(g.game)));
  // The rebuild's file was made beside the archive and nothing is left of it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.game + "/BITMAPS"), {}), 2);
  // A second expand is a success with exit code 0, not an error, so scripts can run it without
  // asking first.
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "archive expand " + Quoted(g.game), &out), 0) << out;
  EXPECT_NE(out.find("already expanded"), std::string::npos) << out;
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "archive info " + Quoted(g.game), &out), 0) << out;
  EXPECT_NE(out.find("team entries packed: 0"), std::string::npos) << out;

  std::filesystem::remove(ArchiveOf(g.game));
  // Exit code 1 is for a command that could not be carried out, 2 for one that is not understood,
  // such as the unknown verb below. The message has to name the file.
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "archive info " + Quoted(g.game), &out), 1);
  EXPECT_NE(out.find("ZRVART5.BIN"), std::string::npos) << out;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "archive shrink " + Quoted(g.game), &out), 2);
}

TEST(MenuCli, MenuSheetsBetweenTheGameTheCarSetAndBitmaps) {
  ArchiveGame g;
  const std::string sheet3 = g.root + "/menu3.bmp", sheet5 = g.root + "/menu5.bmp";
  std::string out;
  // No expand is run first, so the sheet commands have to cope with a packed archive themselves.
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "game get " + Quoted(g.game) + " menu 3 hardware " + Quoted(sheet3), &out), 0)
      << out;
  // A 54-byte header and 650 rows of 1024 x 3 bytes: 54 + 1996800.
  EXPECT_EQ(ReadWholeFile(sheet3).size(), 1996854u);
  // Menu sheets exist in the hardware variant only; asking for software counts as a usage error.
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "game get " + Quoted(g.game) + " menu 3 software " + Quoted(sheet5), &out), 2);
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "game put " + Quoted(g.game) + " menu 5 hardware " + Quoted(sheet3), &out), 0)
      << out;
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "game get " + Quoted(g.game) + " menu 5 hardware " + Quoted(sheet5), &out), 0)
      << out;
  EXPECT_TRUE(ReadWholeFile(sheet5) == ReadWholeFile(sheet3));

  // Into a car set and out again.
  const std::string carset = g.root + "/set.ZRV", withMenu = g.root + "/menu.ZRV", back = g.root + "/back.bmp";
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "carset new " + Quoted(carset), &out), 0) << out;
  // With -o the result goes to a second file.
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "carset put " + Quoted(carset) + " menu 9 hardware " + Quoted(sheet3) +
                                               " -o " + Quoted(withMenu), &out), 0)
      << out;
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "carset get " + Quoted(withMenu) + " menu 9 hardware " + Quoted(back), &out), 0)
      << out;
  // A row of 3072 bytes needs no padding, so steps of three bytes from 54 stay on whole pixels
  // across rows. Green is the middle byte: the marks' 255 comes back as 252.
  std::vector<uint8_t> expected = ReadWholeFile(sheet3), got = ReadWholeFile(back);
  ASSERT_EQ(got.size(), expected.size());
  // Green is kept in six bits in the car-set file.
  for (size_t i = 54; i < expected.size(); i += 3) expected[i + 1] &= 0xFC;
  EXPECT_TRUE(got == expected);
  // Only sheet 9 was put in, so asking for 8 fails.
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "carset get " + Quoted(withMenu) + " menu 8 hardware " + Quoted(back), &out), 1);

  // A bitmap of the wrong size is refused with the page's message.
  const std::string wrong = g.root + "/wrong.bmp";
  std::vector<uint8_t> bytes = ReadWholeFile(sheet3);
  // Byte 18 of a bitmap file is the width. The file keeps its length, so the header alone has to
  // give it away.
  Put32Le(bytes, 18, 1023);
  WriteWholeFile(wrong, bytes);
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "game put " + Quoted(g.game) + " menu 5 hardware " + Quoted(wrong), &out), 1);
  EXPECT_NE(out.find("Echech lors de l'ouverture du bitmap!"), std::string::npos) << out;
}
