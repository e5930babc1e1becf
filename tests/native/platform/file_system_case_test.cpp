// Case-insensitive look-ups keep each folder's names between reads: they must follow the program's
// own creations, renames and deletions, and every change another program makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Writes through the standard library instead of the functions under test, so the look-ups get no
// word of the change from the program itself. The temporary stream closes at the end of the
// statement, so the file is on disk when this returns.
void TouchOutside(const std::string& path) { std::ofstream(path) << "x"; }

TEST(FileSystemCase, LookUpsFollowOtherProgramsChanges) {
  const std::string folder = MakeTestFolder();
  fs::create_directories(folder + "/Liveries");
  TouchOutside(folder + "/Liveries/WILLIA98.JAM");
  EXPECT_TRUE(FileExists(folder + "\\liveries\\willia98.jam"));
  // The miss is asked after the folder has been read, so an answer kept from that reading would
  // hide the file created next.
  EXPECT_FALSE(FileExists(folder + "\\liveries\\ferrar98.jam"));
  TouchOutside(folder + "/Liveries/Ferrar98.Jam");  // made after the folder was read
  EXPECT_TRUE(FileExists(folder + "\\LIVERIES\\FERRAR98.JAM"));
  fs::remove(folder + "/Liveries/WILLIA98.JAM");
  EXPECT_FALSE(FileExists(folder + "\\liveries\\willia98.jam"));
  fs::rename(folder + "/Liveries/Ferrar98.Jam", folder + "/Liveries/BENETT98.JAM");
  EXPECT_FALSE(FileExists(folder + "\\liveries\\ferrar98.jam"));
  EXPECT_TRUE(FileExists(folder + "\\liveries\\benett98.jam"));
}

TEST(FileSystemCase, LookUpsFollowTheProgramsOwnChanges) {
  const std::string folder = MakeTestFolder();
  fs::create_directories(folder + "/Main");
  TouchOutside(folder + "/Main/Seen.txt");
  ASSERT_TRUE(FileExists(folder + "\\MAIN\\SEEN.TXT"));  // the folder's names are kept from here
  // The folder is asked for as "main" but exists as "Main": each file must land there, not in a
  // second folder beside it.
  for (int i = 0; i < 50; ++i)
    ASSERT_TRUE(WriteNewFile(folder + "\\main\\File" + std::to_string(i) + ".BIN", "ab", 2));
  EXPECT_TRUE(fs::exists(folder + "/Main/File7.BIN")) << "written into the folder of another case";
  EXPECT_TRUE(FileExists(folder + "\\MAIN\\FILE49.bin"));
  TouchOutside(folder + "/Main/Outside.dat");  // right after one of the program's own changes
  EXPECT_TRUE(FileExists(folder + "\\main\\OUTSIDE.DAT"));

  ASSERT_TRUE(RenameFileTo(folder + "\\main\\file3.bin", folder + "\\main\\Renamed.JAM"));
  EXPECT_FALSE(FileExists(folder + "\\main\\FILE3.BIN"));
  EXPECT_TRUE(FileExists(folder + "\\main\\renamed.jam"));
  EXPECT_TRUE(fs::exists(folder + "/Main/Renamed.JAM"));
  ASSERT_TRUE(DeleteFileAt(folder + "\\main\\RENAMED.jam"));
  EXPECT_FALSE(FileExists(folder + "\\main\\renamed.jam"));
  ASSERT_TRUE(WriteNewFile(folder + "\\main\\Work.tmp", "c", 1));
  // The source name disappears and the target keeps its spelling on disk: "file4.bin" is resolved
  // to File4.BIN, which now holds "c".
  ASSERT_TRUE(ReplaceFileWith(folder + "\\main\\WORK.TMP", folder + "\\main\\file4.bin"));
  EXPECT_FALSE(FileExists(folder + "\\main\\work.tmp"));
  EXPECT_EQ(ReadWholeFile(folder + "/Main/File4.BIN"), std::vector<uint8_t>{'c'});
  ASSERT_TRUE(ReplaceFileSafely(folder + "\\main\\FILE5.bin", "d", 1));
  EXPECT_EQ(ReadWholeFile(folder + "/Main/File5.BIN"), std::vector<uint8_t>{'d'});
  EXPECT_EQ(ListFiles(folder + "\\main", "*.tmp"), std::vector<std::string>{});
}

TEST(FileSystemCase, OfNamesEqualButForCaseTheSmallestIsTakenAndTheOtherRemains) {
  const std::string folder = MakeTestFolder();
  TouchOutside(folder + "/abc.txt");
  TouchOutside(folder + "/ABC.txt");
  // "Abc.TXT" equals neither name exactly, so byte order decides: 'B' (0x42) sorts before 'b'
  // (0x62), giving ABC.txt.
  EXPECT_EQ(HostPath(folder + "\\Abc.TXT"), folder + "/ABC.txt");
  // An exact spelling removes that file alone; the same question must then turn to the one left.
  ASSERT_TRUE(DeleteFileAt(folder + "\\ABC.txt"));
  EXPECT_EQ(HostPath(folder + "\\Abc.TXT"), folder + "/abc.txt");
}

}  // namespace
