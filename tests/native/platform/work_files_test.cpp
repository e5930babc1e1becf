/*
 * Exercises the life of a working folder and its files: creating, emptying and removing the
 * folder, reserving new file names, telling a file's kind from its path, and moving, copying and
 * transferring data in blocks. Tests that need files begin with MakeTestFolder and put the
 * starting state there with plain slash paths. The functions under test are often given backslash
 * paths, sometimes in another letter case, and the result is then read back through the plain
 * path. That way the translation of Windows-style paths is checked along with the operation
 * itself.
 */
#include "platform/work_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "resources/string_table.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The bytes run 3, 10, 17 and so on, wrapping from 255 at index 36 to 6 at index 37. The sequence
// repeats after 256 bytes, so data displaced by anything but a multiple of 256 compares unequal.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

}  // namespace

TEST(WorkFolder, CreateUsesAnExistingFolderAsItIs) {
  const std::string dir = MakeTestFolder();
  ASSERT_TRUE(CreateWorkFolder(dir + "\\0f2a081e"));
  EXPECT_TRUE(fs::is_directory(dir + "/0f2a081e"));
  WriteWholeFile(dir + "/0f2a081e/kept.tmp", std::string("x"));
  // The upper-case name must find the existing lower-case folder. Success here means the folder is
  // usable, not that it was newly made, and kept.tmp has to survive.
  EXPECT_TRUE(CreateWorkFolder(dir + "\\0F2A081E"));
  EXPECT_EQ(EntriesOf(dir + "/0f2a081e"), std::vector<std::string>{"kept.tmp"});
  // Only the last level is created: a missing parent makes the call fail, as does a plain file
  // that holds the name.
  EXPECT_FALSE(CreateWorkFolder(dir + "\\missing\\0f2a081e"));
  WriteWholeFile(dir + "/plain", std::string("a file"));
  EXPECT_FALSE(CreateWorkFolder(dir + "\\plain"));
}

TEST(WorkFolder, EmptyDeletesEveryFileAndRemoveTakesTheFolder) {
  const std::string dir = MakeTestFolder();
  const std::string work = dir + "/work";
  fs::create_directories(work + "/sub");
  for (const char* name : {"Car000.tmp", "noext", "Vel1A.tmp", "ro.bmp"})
    WriteWholeFile(work + "/" + name, std::string("x"));
  ::chmod((work + "/ro.bmp").c_str(), 0444);
  EmptyFolder(work);
  EXPECT_EQ(EntriesOf(work), std::vector<std::string>{"sub"});  // folders are not files
  // EmptyFolder leaves subfolders alone, so sub is taken away by hand before the folder itself is
  // removed. The new last.tmp shows that RemoveWorkFolder copes with a folder that still holds
  // files.
  fs::remove(work + "/sub");
  WriteWholeFile(work + "/last.tmp", std::string("x"));
  EXPECT_TRUE(RemoveWorkFolder(dir + "\\WORK"));
  EXPECT_FALSE(fs::exists(work));
  EmptyFolder(work);  // a missing folder is simply empty
}

TEST(WorkFolder, WorkFilesAreNewUniqueAndNamedAfterTheProgram) {
  const std::string dir = MakeTestFolder();
  std::string first, second;
  ASSERT_TRUE(MakeWorkFileName(dir, first));
  // The first call has already left an empty file under its name, as the size check below
  // confirms, so the name is reserved on disk.
  ASSERT_TRUE(MakeWorkFileName(dir, second));
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second}) {
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    EXPECT_EQ(name.substr(0, 3), AnsiString(101).substr(0, 3));
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
    EXPECT_TRUE(fs::exists(dir + "/" + name));
    EXPECT_EQ(fs::file_size(dir + "/" + name), 0u);
  }
  std::string none;
  EXPECT_FALSE(MakeWorkFileName(dir + "/missing", none));
}

TEST(WorkFiles, FileKindByExtension) {
  struct Case {
    const char* path;
    int kind;
  };
  // The kind comes from the text after the last dot of the last path part, in any letter case. The
  // dot in "C:\v1.bmp\X" belongs to a folder and does not count, while ".zru" is all extension and
  // does.
  const Case cases[] = {
      {"X.bmp", FILE_KIND_BMP},
      {"C:\\A\\X.BMP", FILE_KIND_BMP},
      {"x.Jam", FILE_KIND_JAM},
      {"team.TXT", FILE_KIND_TXT},
      {"team.per", FILE_KIND_PER},
      {"team.zru", FILE_KIND_ZRU},
      {"X.BMP.bak", FILE_KIND_UNKNOWN},
      {"X", FILE_KIND_UNKNOWN},
      {"X.", FILE_KIND_UNKNOWN},
      {"", FILE_KIND_UNKNOWN},
      {"C:\\v1.bmp\\X", FILE_KIND_UNKNOWN},
      {"C:\\v1.2\\file", FILE_KIND_UNKNOWN},
      {"a.jamx", FILE_KIND_UNKNOWN},
      {".zru", FILE_KIND_ZRU},
      {"/tmp/x.txt", FILE_KIND_TXT},
  };
  for (const Case& c : cases) EXPECT_EQ(FileKind(c.path), c.kind) << c.path;
}

TEST(WorkFiles, MoveRenamesOrCopiesOverAndDeletes) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/a.bmp", std::string("A"));
  ASSERT_TRUE(MoveOrCopyFile(dir + "\\a.bmp", dir + "\\b.bmp"));
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"b.bmp"});
  WriteWholeFile(dir + "/c.bmp", std::string("C"));
  ::chmod((dir + "/c.bmp").c_str(), 0444);
  // The source is read-only, yet it must still be gone afterwards, leaving one entry under the
  // existing lower-case name.
  ASSERT_TRUE(MoveOrCopyFile(dir + "\\c.bmp", dir + "\\B.BMP"));  // b.bmp exists: copied over
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"b.bmp"});
  EXPECT_EQ(ReadWholeFile(dir + "/b.bmp"), std::vector<uint8_t>{'C'});
  // A missing source has to fail before the target is touched, so b.bmp still holds C.
  EXPECT_FALSE(MoveOrCopyFile(dir + "\\missing.bmp", dir + "\\b.bmp"));
  EXPECT_EQ(ReadWholeFile(dir + "/b.bmp"), std::vector<uint8_t>{'C'});
}

TEST(WorkFiles, ProgramFolderPathNamesAFileBesideTheProgram) {
  EXPECT_EQ(ProgramFolderPath("C:\\Jeux\\Velarik\\P.EXE", 118), "C:\\Jeux\\Velarik\\" + AnsiString(118));
  const std::string self = ProgramFilePath();
  // The form without a path works from the running program's own path: everything up to and
  // including the last backslash is kept and string 118 is appended.
  const std::string beside = ProgramFolderPath(118);
  EXPECT_EQ(beside, self.substr(0, self.find_last_of('\\') + 1) + AnsiString(118));
}

TEST(WorkFiles, BlocksStopAtTheFirstShortTransfer) {
  const std::string dir = MakeTestFolder();
  const std::vector<uint8_t> data = Pattern(1300);
  FileHandle* out = OpenFile(dir + "\\data.bin", FILE_CREATE);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(WriteBlocks(out, data.data(), data.size()), 1300u);
  CloseFile(out);

  FileHandle* in = OpenFile(dir + "\\data.bin", FILE_READ);
  ASSERT_NE(in, nullptr);
  std::vector<uint8_t> back(2000, 0);
  EXPECT_EQ(ReadBlocks(in, back.data(), 1000), 1000u);
  EXPECT_EQ(ReadBlocks(in, back.data() + 1000, 1000), 300u);  // the file ends first
  EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
  EXPECT_EQ(WriteBlocks(in, data.data(), 10), 0u);  // opened for reading only
  // The reads above left the position at the end of the file. Going back to 100 leaves 1300 - 100
  // = 1200 bytes, which is what CopyBlocks reports although 5000 were asked for.
  ASSERT_TRUE(SeekTo(in, 100));
  FileHandle* copy = OpenFile(dir + "\\copy.bin", FILE_CREATE);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CopyBlocks(copy, in, 5000), 1200u);
  CloseFile(copy);
  CloseFile(in);
  EXPECT_EQ(ReadWholeFile(dir + "/copy.bin"), std::vector<uint8_t>(data.begin() + 100, data.end()));
}

TEST(WorkFiles, ACopyThatCannotBeCompletedLeavesTheTargetAsItWas) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/big.bmp", Pattern(200000));
  WriteWholeFile(dir + "/target.bmp", std::string("the old picture"));
  struct Copy {
    std::string from, to;
  } copy{dir + "/big.bmp", dir + "/target.bmp"};
  // The lambda captures nothing, so it converts to the plain function pointer RunWithWriteLimit
  // takes; both paths travel through the context pointer instead.
  auto run = [](void* context) {
    const Copy& c = *static_cast<Copy*>(context);
    return CopyFileOver(c.from, c.to);
  };
  // The 200000-byte source cannot fit under 65536 bytes, so the copy returns false and the child
  // exits with 0. The folder listing below also proves that no partial file stays behind. The
  // second run allows 4194304 bytes and succeeds.
  EXPECT_EQ(RunWithWriteLimit(65536, run, &copy), 0);  // a full disk part way
  const std::vector<uint8_t> kept = ReadWholeFile(dir + "/target.bmp");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "the old picture");
  EXPECT_EQ(EntriesOf(dir), (std::vector<std::string>{"big.bmp", "target.bmp"}));
  EXPECT_EQ(RunWithWriteLimit(1 << 22, run, &copy), 1);
  EXPECT_EQ(ReadWholeFile(dir + "/target.bmp"), Pattern(200000));
}
