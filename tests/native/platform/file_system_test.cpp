/*
 * Runs the file layer against real files, from path lookup through whole-file, ranged and streamed
 * access to replacing, renaming, listing and creating unique names. Many tests lay out the disk
 * with plain host paths, then ask for the same entry with backslashes, a drive prefix or other
 * letter case, so the name lookup is tested along with the operation. Results are read back
 * through exact names or a listing of the folder, which also shows stray or wrongly named entries.
 * The wildcard table and the clock test need no files.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "platform/path_match.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The test folder in the program's own form: "Z:" and backslashes, as a Windows path reads.
std::string WindowsForm(const std::string& hostPath) {
  // For example /tmp/t becomes Z:\tmp\t. The host path has to be absolute, or no backslash would
  // follow the drive.
  std::string path = "Z:" + hostPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Lists folders as well as files, so anything left behind by an operation shows up. Sorted,
// because directory_iterator gives no fixed order and the tests compare whole lists.
std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(FileSystemPaths, ComponentsAreFoundWithoutRegardToCase) {
  const std::string dir = MakeTestFolder();
  fs::create_directories(dir + "/ZRVJAMS/Liveries");
  WriteWholeFile(dir + "/ZRVJAMS/Liveries/WILLIA98.JAM", std::string("jam"));
  const std::string asked = WindowsForm(dir) + "\\zrvjams\\liveries\\willia98.jam";
  // The result carries the spelling on disk for every component, the folders included, not the
  // spelling asked for.
  EXPECT_EQ(HostPath(asked), dir + "/ZRVJAMS/Liveries/WILLIA98.JAM");
  EXPECT_TRUE(FileExists(asked));
  EXPECT_FALSE(FolderExists(asked));
  EXPECT_TRUE(FolderExists(WindowsForm(dir) + "\\ZrvJams\\LIVERIES"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(asked, bytes));
  EXPECT_EQ(bytes, Bytes("jam"));
}

TEST(FileSystemPaths, AccentedNamesAreFoldedInWindows1252) {
  const std::string dir = MakeTestFolder();
  fs::create_directories(dir + "/LDATA");
  // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
  // and the a of "ais" is one. The \xC7 before AIS below is split for the same reason.
  WriteWholeFile(dir +
                     "/LDATA/Fran\xC3\xA7"
                     "ais.str",
                 std::string("fr"));  // UTF-8 on disk
  // The disk holds the two bytes C3 A7 and the request the single byte C7, so the names can only
  // meet once the disk name is brought to Windows-1252 (E7) and case is folded there.
  const std::string asked = WindowsForm(dir) +
                            "\\ldata\\FRAN\xC7"
                            "AIS.STR";  // Windows-1252 "FRANÇAIS.STR"
  EXPECT_TRUE(FileExists(asked));
  EXPECT_EQ(HostPath(asked), dir +
                                 "/LDATA/Fran\xC3\xA7"
                                 "ais.str");
  EXPECT_FALSE(FileExists(WindowsForm(dir) + "\\ldata\\FRANCAIS.STR"));  // C is not Ç
}

TEST(FileSystemPaths, ExactNameWinsOverOtherCases) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/a.txt", std::string("lower"));
  // Needs a case-sensitive file system: elsewhere this would write to a.txt again instead of
  // making a second file.
  WriteWholeFile(dir + "/A.TXT", std::string("upper"));
  EXPECT_EQ(HostPath(dir + "\\a.txt"), dir + "/a.txt");
  EXPECT_EQ(HostPath(dir + "\\A.TXT"), dir + "/A.TXT");
  // Neither file is spelled a.TXT. A.TXT is the smaller name in byte order, since A is 0x41 and a
  // is 0x61.
  EXPECT_EQ(HostPath(dir + "\\a.TXT"), dir + "/A.TXT");  // the smallest candidate, every time
}

TEST(FileSystemPaths, MissingComponentsAreKeptAsGiven) {
  const std::string dir = MakeTestFolder();
  fs::create_directories(dir + "/Game");
  // GAME takes the disk's spelling; New and File.JAM match nothing and keep theirs, which is how a
  // file still to be created gets its name. A trailing backslash stays as a slash, and the drive
  // alone becomes the root.
  EXPECT_EQ(HostPath(dir + "\\GAME\\New\\File.JAM"), dir + "/Game/New/File.JAM");
  EXPECT_EQ(HostPath(dir + "\\game\\"), dir + "/Game/");
  EXPECT_EQ(HostPath("Z:\\"), "/");
}

TEST(FileSystemPaths, NamesOutsideWindows1252AreNeverMatchedByAccident) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/x\xE4\xB8\x80", std::string("cjk"));  // "x一": its Windows-1252 form is "x?"
  // The question mark here is an ordinary character. Comparing only the converted forms would make
  // it match the character that Windows-1252 cannot hold.
  EXPECT_FALSE(FileExists(dir + "\\X?"));
}

TEST(FileSystemPaths, ProgramFilePathIsInWindowsFormAndExists) {
  const std::string self = ProgramFilePath();
  ASSERT_GE(self.size(), 3u);
  EXPECT_EQ(self.substr(0, 3), "Z:\\");
  EXPECT_EQ(self.find('/'), std::string::npos);
  EXPECT_TRUE(FileExists(self));
}

TEST(FileSystemRanges, ReadRangeNeedsTheWholeRange) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/f.bin", std::string("0123456789"));
  char buffer[4] = {};
  // 6 + 4 = 10 ends exactly at the file's size and is allowed; 7 + 4 = 11 below is one byte too
  // far and fails instead of giving a short read.
  ASSERT_TRUE(ReadFileRange(dir + "/F.BIN", 6, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_FALSE(ReadFileRange(dir + "/f.bin", 7, buffer, 4));
  EXPECT_FALSE(ReadFileRange(dir + "/missing.bin", 0, buffer, 1));
  uint64_t size = 0;
  ASSERT_TRUE(FileSizeOf(dir + "/F.bin", size));
  EXPECT_EQ(size, 10u);
  EXPECT_FALSE(FileSizeOf(dir, size));
}

TEST(FileSystemRanges, PatchWritesInPlaceAndKeepsTheSize) {
  const std::string dir = MakeTestFolder();
  const std::string file = dir + "/ZRV.EXE";
  WriteWholeFile(file, std::string("0123456789"));
  ::chmod(file.c_str(), 0444);  // the game's files are often read-only
  // The patch must get past the read-only mode and then put it back. 8 + 2 = 10, so it covers the
  // last two bytes without making the file longer.
  ASSERT_TRUE(PatchFileRange(dir + "\\zrv.exe", 8, "AB", 2));
  EXPECT_EQ(ReadWholeFile(file), Bytes("01234567AB"));
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);  // read-only again, as it was
}

TEST(FileSystemRanges, PatchPastTheEndIsRefusedAndChangesNothing) {
  const std::string dir = MakeTestFolder();
  const std::string file = dir + "/save.sav";
  WriteWholeFile(file, std::string("0123456789"));
  struct Case {
    uint64_t offset;
    size_t n;
  };
  // 9 + 2 and 10 + 1 both end at 11, past the size of 10. 11 + 0 is empty but starts outside.
  // UINT64_MAX - 1 + 4 wraps round to 2, so a bounds check that simply added the two would let it
  // through.
  for (const Case c : {Case{9, 2}, Case{10, 1}, Case{11, 0}, Case{UINT64_MAX - 1, 4}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_FALSE(PatchFileRange(file, c.offset, "WXYZ", c.n));
    EXPECT_EQ(ReadWholeFile(file), Bytes("0123456789"));
  }
  EXPECT_TRUE(PatchFileRange(file, 10, "", 0));  // an empty range at the very end is still inside
  EXPECT_FALSE(PatchFileRange(dir + "/missing.sav", 0, "x", 1));
  // A refused patch must not create the file it was asked to change.
  EXPECT_FALSE(fs::exists(dir + "/missing.sav"));
}

TEST(FileSystemWrites, WriteNewFileTruncatesAndCreates) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/Old.txt", std::string("a long old text"));
  // Three bytes over a longer text: without truncation the tail of the old text would still follow
  // "new".
  ASSERT_TRUE(WriteNewFile(dir + "\\OLD.TXT", "new", 3));
  EXPECT_EQ(ReadWholeFile(dir + "/Old.txt"), Bytes("new"));
  ASSERT_TRUE(WriteNewFile(dir + "\\Fresh.txt", "x", 1));
  EXPECT_EQ(ReadWholeFile(dir + "/Fresh.txt"), Bytes("x"));
  EXPECT_FALSE(WriteNewFile(dir, "x", 1));  // a folder is not a file
}

TEST(FileSystemWrites, ReplaceSafelyReplacesAndLeavesNoTemporaryFile) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/P.INI", std::string("old"));
  ::chmod((dir + "/P.INI").c_str(), 0444);
  // The old file is read-only and asked for in another case, yet its content must change while its
  // name on disk stays P.INI.
  ASSERT_TRUE(ReplaceFileSafely(WindowsForm(dir) + "\\p.ini", "brand new", 9));
  EXPECT_EQ(ReadWholeFile(dir + "/P.INI"), Bytes("brand new"));
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"P.INI"});
  ASSERT_TRUE(ReplaceFileSafely(dir + "\\New.ini", "n", 1));
  EXPECT_EQ(ReadWholeFile(dir + "/New.ini"), Bytes("n"));
  EXPECT_EQ(EntriesOf(dir), (std::vector<std::string>{"New.ini", "P.INI"}));
}

TEST(FileSystemWrites, ReplaceSafelyNeverPutsAFileInPlaceOfAFolder) {
  const std::string dir = MakeTestFolder();
  fs::create_directories(dir + "/Target/inside");
  // The lookup finds Target for target, so the refusal concerns an existing folder. The folder
  // within shows that its contents were not touched either.
  EXPECT_FALSE(ReplaceFileSafely(dir + "/target", "x", 1));
  EXPECT_TRUE(fs::is_directory(dir + "/Target/inside"));
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"Target"});
}

TEST(FileSystemWrites, ReplaceSafelyFailsCleanlyInAMissingFolder) {
  const std::string dir = MakeTestFolder();
  EXPECT_FALSE(ReplaceFileSafely(dir + "/nowhere/P.INI", "x", 1));
  EXPECT_TRUE(EntriesOf(dir).empty());
}

TEST(FileSystemWrites, ReplaceSafelyLeavesTheOldFileWhenTheFolderIsNotWritable) {
  // /proc is not writable even for the superuser, and /proc/version is an existing file there.
  std::vector<uint8_t> before;
  ASSERT_TRUE(ReadWholeFile("/proc/version", before));
  EXPECT_FALSE(ReplaceFileSafely("/proc/version", "x", 1));
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadWholeFile("/proc/version", after));
  EXPECT_EQ(before, after);
}

TEST(FileSystemWrites, ReplaceSafelyLeavesTheOldFileInAReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/P.INI", std::string("old"));
  ::chmod(dir.c_str(), 0555);
  // Mode 0555 forbids adding or renaming entries in the folder, though P.INI itself was not made
  // read-only. The call must fail rather than fall back to overwriting the file in place.
  EXPECT_FALSE(ReplaceFileSafely(dir + "/P.INI", "new", 3));
  ::chmod(dir.c_str(), 0755);
  EXPECT_EQ(ReadWholeFile(dir + "/P.INI"), Bytes("old"));
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"P.INI"});
}

TEST(FileSystemNames, RenameNeverReplacesCopyDoes) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/a.bmp", std::string("A"));
  WriteWholeFile(dir + "/b.bmp", std::string("B"));
  EXPECT_FALSE(RenameFileTo(dir + "/a.bmp", dir + "/B.BMP"));  // b.bmp exists, whatever the case
  EXPECT_EQ(ReadWholeFile(dir + "/a.bmp"), Bytes("A"));
  EXPECT_EQ(ReadWholeFile(dir + "/b.bmp"), Bytes("B"));
  // The copy goes into the existing b.bmp, which keeps its own spelling; the listing below would
  // show a second file B.BMP.
  ASSERT_TRUE(CopyFileOver(dir + "/A.BMP", dir + "/B.BMP"));
  EXPECT_EQ(ReadWholeFile(dir + "/b.bmp"), Bytes("A"));
  ASSERT_TRUE(RenameFileTo(dir + "/A.bmp", dir + "/c.bmp"));
  EXPECT_EQ(EntriesOf(dir), (std::vector<std::string>{"b.bmp", "c.bmp"}));
  EXPECT_FALSE(RenameFileTo(dir + "/missing", dir + "/d.bmp"));
  EXPECT_FALSE(CopyFileOver(dir + "/missing", dir + "/d.bmp"));
  EXPECT_TRUE(DeleteFileAt(dir + "/C.BMP"));
  // The first delete removed the file, so a second one has nothing to find and reports failure.
  EXPECT_FALSE(DeleteFileAt(dir + "/C.BMP"));
}

TEST(FileSystemNames, FoldersAreCreatedAndRemovedOnlyWhenEmpty) {
  const std::string dir = MakeTestFolder();
  ASSERT_TRUE(CreateFolderAt(dir + "\\Work"));
  EXPECT_FALSE(CreateFolderAt(dir + "\\WORK"));  // exists already
  WriteWholeFile(dir + "/Work/f", std::string("x"));
  // The folder still holds f. The same call succeeds below once that file is deleted, so the order
  // of these steps matters.
  EXPECT_FALSE(RemoveFolderAt(dir + "\\work"));
  EXPECT_FALSE(DeleteFileAt(dir + "\\work"));  // a folder is not deleted as a file
  ASSERT_TRUE(DeleteFileAt(dir + "\\work\\F"));
  EXPECT_TRUE(RemoveFolderAt(dir + "\\work"));
  EXPECT_FALSE(FolderExists(dir + "\\work"));
}

TEST(FileSystemNames, ListFilesUsesTheWindowsWildcardsAndSkipsFolders) {
  const std::string dir = MakeTestFolder();
  for (const char* name : {"b.jam", "A.JAM", "noext", "x.bmp"})
    WriteWholeFile(dir + "/" + name, std::string("x"));
  fs::create_directories(dir + "/sub.jam");
  // The lists are compared in order, so ListFiles has to sort its names. sub.jam would fit *.JAM
  // too and is missing only because it is a folder.
  EXPECT_EQ(ListFiles(dir), (std::vector<std::string>{"A.JAM", "b.jam", "noext", "x.bmp"}));
  EXPECT_EQ(ListFiles(dir, "*.JAM"), (std::vector<std::string>{"A.JAM", "b.jam"}));
  EXPECT_EQ(ListFiles(dir, "*."), std::vector<std::string>{"noext"});
  EXPECT_TRUE(ListFiles(dir + "/missing").empty());
}

TEST(FileSystemNames, WildcardTable) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // Rows worth noting: *.* also takes names without a dot, while *. takes only those. A pattern
  // must reach the end of the name, so *.bmp refuses car.bmp.bak. For abcb against a*b, stopping
  // at the first b leaves cb over, so the star has to give way and try the later b.
  const Case cases[] = {
      {"car.bmp", "*.*", true},
      {"car", "*.*", true},
      {"car", "*", true},
      {"car.bmp", "*.BMP", true},
      {"car.bmp.bak", "*.bmp", false},
      {"car.bmpx", "*.bmp", false},
      {"car", "*.", true},
      {"car.bmp", "*.", false},
      {"car.bmp", "c?r.*", true},
      {"cr.bmp", "c?r.*", false},
      {"\xC9t\xE9.txt", "\xE9T\xC9.*", true},  // "Été" against "éTÉ"
      {"a.b.c", "*.c", true},
      {"abc", "a*b*c", true},
      {"abcb", "a*b", true},
      {"", "*", true},
      {"x", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

TEST(FileSystemNames, UniqueFilesAreNewEmptyAndNamedAfterThePrefix) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/keep.txt", std::string("keep"));
  // Only the first three characters of the prefix survive: Velarik-fr gives Vel, followed by three
  // groups of uppercase hex digits.
  const std::regex form("Vel-[0-9A-F]{1,8}-[0-9A-F]{1,16}-[0-9A-F]{1,8}\\.tmp");
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    std::string path;
    ASSERT_TRUE(MakeUniqueFile(WindowsForm(dir), "Velarik-fr", path));
    // The path comes back in the form the folder was given in: all before the last backslash
    // equals the folder asked for.
    ASSERT_EQ(path.substr(0, path.find_last_of('\\')), WindowsForm(dir));
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_TRUE(ReadWholeFile(dir + "/" + name).empty());
  }
  // 40 new files plus keep.txt make 41, which proves that each returned name really exists on
  // disk.
  EXPECT_EQ(EntriesOf(dir).size(), 41u);
  EXPECT_EQ(ReadWholeFile(dir + "/keep.txt"), Bytes("keep"));
  std::string path;
  EXPECT_FALSE(MakeUniqueFile(dir + "/missing", "Vel", path));
}

TEST(FileSystemHandles, StreamingReadWriteSeek) {
  const std::string dir = MakeTestFolder();
  FileHandle* out = OpenFile(dir + "\\S.BIN", FILE_CREATE);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(WriteSome(out, "abcdef", 6), 6u);
  EXPECT_EQ(TellPosition(out), 6u);
  // Seeking back to 2 makes XY overwrite cd, so abcdef becomes abXYef and the length stays 6.
  ASSERT_TRUE(SeekTo(out, 2));
  EXPECT_EQ(WriteSome(out, "XY", 2), 2u);
  CloseFile(out);
  FileHandle* in = OpenFile(dir + "\\s.bin", FILE_READ);
  ASSERT_NE(in, nullptr);
  char buffer[10] = {};
  EXPECT_EQ(ReadSome(in, buffer, sizeof buffer), 6u);  // short at the end
  EXPECT_EQ(std::string(buffer, 6), "abXYef");
  // At the end of the file a read gives 0 bytes, which is how a reading loop knows to stop.
  EXPECT_EQ(ReadSome(in, buffer, 1), 0u);
  CloseFile(in);
  // POSIX open accepts a folder for reading, so the refusal has to be made explicitly.
  EXPECT_EQ(OpenFile(dir, FILE_READ), nullptr);  // a folder
  // Opening for reading and writing does not create a missing file; FILE_CREATE does.
  EXPECT_EQ(OpenFile(dir + "\\missing", FILE_READ_WRITE), nullptr);
  FileHandle* again = OpenFile(dir + "\\S.bin", FILE_CREATE);  // truncates the existing file
  ASSERT_NE(again, nullptr);
  CloseFile(again);
  EXPECT_TRUE(ReadWholeFile(dir + "/S.BIN").empty());
  // A single entry shows that S.BIN, s.bin and S.bin all reached the same file.
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"S.BIN"});
}

TEST(FileSystemTime, TimeOfDayIsInRange) {
  const TimeOfDay now = LocalTimeOfDay();
  EXPECT_GE(now.hour, 0);
  EXPECT_LE(now.hour, 23);
  EXPECT_GE(now.minute, 0);
  EXPECT_LE(now.minute, 59);
  EXPECT_GE(now.second, 0);
  // 60 is allowed because the C library's seconds field can hold a leap second.
  EXPECT_LE(now.second, 60);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
}
