// The Win32 file system of the platform layer, on the real API under Wine: Windows-1252 names,
// read-only attributes, safe replacement, the unique-name service, and the work-file utilities
// and program settings on top of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/work_files.h"
#include "win_test_support.h"

namespace {

// A file that cannot be read gives "<no file>" and an empty one gives "", so a comparison with ""
// also proves that the file exists.
std::string Text(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return "<no file>";
  return std::string(bytes.begin(), bytes.end());
}

// ASSERT_TRUE in a helper leaves only the helper: after a failed write the test is marked failed
// but still runs on.
void Put(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteNewFile(path, text.data(), text.size()));
}

// Each byte is widened on its own, which is right for ASCII paths only. INVALID_FILE_ATTRIBUTES
// has all its bits set, so without the first check a missing file would pass as read-only.
bool IsReadOnly(const std::string& path) {
  const std::wstring wide(path.begin(), path.end());  // ASCII test names
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

void SetReadOnly(const std::string& path) {
  const std::wstring wide(path.begin(), path.end());
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY);
}

}  // namespace

TEST(Win32FileSystem, AccentedNamesGoThroughTheWideApi) {
  const std::string dir = MakeTestFolderAnsi();
  // The literal is cut after \xE7 because the next letter, a, is a hex digit and would be read as
  // part of the escape.
  Put(dir +
          "\\Fran\xE7"
          "ais.str",
      "fr");  // Windows-1252 "Français.str"
  EXPECT_TRUE(FileExists(dir + "\\FRAN\xC7"
                               "AIS.STR"));  // the system ignores the case itself
  WIN32_FIND_DATAW found;
  // The name is looked up through the system with U+00E7, not through the platform layer: a layer
  // that misread the byte E7 the same way in both directions would pass its own checks but not
  // this one.
  const HANDLE find =
      FindFirstFileW((std::wstring(dir.begin(), dir.end()) + L"\\Fran\u00e7ais.str").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  EXPECT_EQ(ListFiles(dir), std::vector<std::string>{"Fran\xE7"
                                                     "ais.str"});
  std::string unique;
  ASSERT_TRUE(MakeUniqueFile(dir, "\xC9t\xE9-x", unique));  // an accented prefix comes back as it went in
  // The name starts after the folder and one backslash. In Windows-1252 each accented letter is
  // one byte, so three bytes hold the whole start of the prefix.
  EXPECT_EQ(unique.substr(dir.size() + 1, 3), "\xC9t\xE9");
  EXPECT_TRUE(FileExists(unique));
}

TEST(Win32FileSystem, PatchKeepsReadOnlyAndNeverGrowsTheFile) {
  const std::string file = MakeTestFolderAnsi() + "\\ZRV.EXE";
  Put(file, "0123456789");
  SetReadOnly(file);
  // The file has 10 bytes. Offset 8 with 2 bytes ends exactly at 10 and is accepted, offset 9 with
  // 2 bytes would end at 11 and is refused, and offset 11 is already past the end, so even an
  // empty patch fails there.
  ASSERT_TRUE(PatchFileRange(file, 8, "AB", 2));
  EXPECT_TRUE(IsReadOnly(file));  // the file keeps its attribute
  EXPECT_EQ(Text(file), "01234567AB");
  EXPECT_FALSE(PatchFileRange(file, 9, "XY", 2));
  EXPECT_FALSE(PatchFileRange(file, 11, "", 0));
  // Had the refused patch at offset 9 been written up to the end of the file, the last byte would
  // now be X.
  EXPECT_EQ(Text(file), "01234567AB");
}

TEST(Win32FileSystem, ReplaceSafelyOverAReadOnlyFile) {
  const std::string dir = MakeTestFolderAnsi();
  Put(dir + "\\P.INI", "old");
  SetReadOnly(dir + "\\P.INI");
  ASSERT_TRUE(ReplaceFileSafely(dir + "\\P.INI", "brand new", 9));
  EXPECT_EQ(Text(dir + "\\P.INI"), "brand new");
  // The list is exact, so a temporary file left beside P.INI would fail the test too.
  EXPECT_EQ(ListFiles(dir), std::vector<std::string>{"P.INI"});
}

TEST(Win32FileSystem, ReplaceSafelyFailureLeavesTheOldFile) {
  const std::string dir = MakeTestFolderAnsi();
  // A folder standing under the target's name makes the replacement fail. The empty list below
  // shows that no temporary file stays, and that ListFiles does not count folders.
  ASSERT_TRUE(CreateFolderAt(dir + "\\Target"));
  EXPECT_FALSE(ReplaceFileSafely(dir + "\\Target", "x", 1));
  EXPECT_TRUE(FolderExists(dir + "\\Target"));
  EXPECT_TRUE(ListFiles(dir).empty());
  EXPECT_FALSE(ReplaceFileSafely(dir + "\\missing\\P.INI", "x", 1));

  // A file held open without delete sharing cannot be replaced: the old bytes and its read-only
  // attribute stay, and the temporary file goes.
  const std::string again = dir + "\\Held.ini";
  Put(again, "old");
  SetReadOnly(again);
  const HANDLE lock =
      CreateFileA(again.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const bool replaced = ReplaceFileSafely(again, "new", 3);
  // The result is kept in a variable so that the handle is closed before GTEST_SKIP can leave the
  // test and before the file is read again.
  CloseHandle(lock);
  if (replaced) GTEST_SKIP() << "this system replaces files held open";
  EXPECT_EQ(Text(again), "old");
  EXPECT_TRUE(IsReadOnly(again));
  EXPECT_EQ(ListFiles(dir), std::vector<std::string>{"Held.ini"});
}

TEST(Win32FileSystem, RenameRefusesAnExistingTarget) {
  const std::string dir = MakeTestFolderAnsi();
  Put(dir + "\\a.bmp", "A");
  Put(dir + "\\b.bmp", "B");
  // The target differs from b.bmp only in case, which Windows treats as the same file, so the
  // rename has to be refused. CopyFileOver below is the call that does overwrite.
  EXPECT_FALSE(RenameFileTo(dir + "\\a.bmp", dir + "\\B.BMP"));
  EXPECT_EQ(Text(dir + "\\b.bmp"), "B");
  EXPECT_TRUE(CopyFileOver(dir + "\\a.bmp", dir + "\\b.bmp"));
  EXPECT_EQ(Text(dir + "\\b.bmp"), "A");
}

TEST(Win32FileSystem, UniqueFilesCarryTheRunsMark) {
  const std::string dir = MakeTestFolderAnsi();
  const std::regex form("Vel-[0-9A-F]{1,8}-[0-9A-F]{1,16}-[0-9A-F]{1,8}\\.tmp");
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string path;
    ASSERT_TRUE(MakeWorkFileName(dir, path));
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    // insert gives false in second for a name already in the set, so a name handed out twice among
    // the 20 fails here.
    EXPECT_TRUE(seen.insert(name).second);
    // The name comes with its file already created and empty; a name alone would give "<no file>".
    EXPECT_EQ(Text(path), "");
  }
  std::string none;
  EXPECT_FALSE(MakeUniqueFile(dir + "\\missing", "Vel", none));
}

TEST(Win32FileSystem, StreamingHandles) {
  const std::string path = MakeTestFolderAnsi() + "\\S.BIN";
  FileHandle* out = OpenFile(path, FILE_CREATE);
  ASSERT_NE(out, nullptr);
  // The temporary string lives until the end of the whole expression, so its data pointer stays
  // valid during the call.
  EXPECT_EQ(WriteBlocks(out, std::string(1300, 'x').data(), 1300), 1300u);
  EXPECT_EQ(TellPosition(out), 1300u);
  // Two bytes written at position 2 replace the third and fourth x, giving "xxAB"; the size must
  // stay 1300 and not become 1302.
  ASSERT_TRUE(SeekTo(out, 2));
  EXPECT_EQ(WriteSome(out, "AB", 2), 2u);
  CloseFile(out);
  FileHandle* in = OpenFile(path, FILE_READ);
  ASSERT_NE(in, nullptr);
  char buffer[2000];
  // 2000 bytes are asked for and 1300 exist: reaching the end of the file gives the shorter count,
  // not a failure.
  EXPECT_EQ(ReadBlocks(in, buffer, sizeof buffer), 1300u);
  EXPECT_EQ(std::string(buffer, 4), "xxAB");
  CloseFile(in);
  uint64_t size = 0;
  ASSERT_TRUE(FileSizeOf(path, size));
  EXPECT_EQ(size, 1300u);
}

TEST(Win32FileSystem, ProgramAndUserFolders) {
  const std::string self = ProgramFilePath();
  EXPECT_TRUE(FileExists(self));
  EXPECT_EQ(self.substr(self.size() - 4), ".exe");
  const std::string user = UserSettingsFolder();
  ASSERT_FALSE(user.empty());
  // "\Velarik\" is 9 characters with both backslashes. The check for an empty folder must come
  // first, because size() - 9 would wrap around and substr would throw.
  EXPECT_EQ(user.substr(user.size() - 9), "\\Velarik\\");
  EXPECT_TRUE(FolderExists(user));
  const std::string dir = MakeTestFolderAnsi();
  EXPECT_EQ(SettingsPathFor(dir + "\\P.EXE"), dir + "\\P.INI");
}

TEST(Win32WorkFiles, MoveOverAnExistingFileDeletesAReadOnlySource) {
  const std::string dir = MakeTestFolderAnsi();
  Put(dir + "\\from.bmp", "F");
  Put(dir + "\\to.bmp", "T");
  // Windows refuses to delete a read-only file, so the move has to clear the attribute of the
  // source before it can remove it.
  SetReadOnly(dir + "\\from.bmp");
  ASSERT_TRUE(MoveOrCopyFile(dir + "\\from.bmp", dir + "\\to.bmp"));
  EXPECT_EQ(Text(dir + "\\to.bmp"), "F");
  EXPECT_FALSE(FileExists(dir + "\\from.bmp"));
}

TEST(Win32WorkFiles, WorkFolderLifecycle) {
  const std::string dir = MakeTestFolderAnsi();
  const std::string work = dir + "\\0f2a081e";
  ASSERT_TRUE(CreateWorkFolder(work));
  // Creating the folder a second time must succeed: an existing work folder is not an error.
  ASSERT_TRUE(CreateWorkFolder(work));
  Put(work + "\\Car000.tmp", "x");
  Put(work + "\\noext", "x");
  // A folder can be removed only once it is empty, so a single file passed over, here one that is
  // read-only and has no extension, would make RemoveWorkFolder fail.
  SetReadOnly(work + "\\noext");
  EXPECT_TRUE(RemoveWorkFolder(work));
  EXPECT_FALSE(FolderExists(work));
}

TEST(Win32ProgramSettings, ReadsWhatTheSystemWrote) {
  const std::string ini = MakeTestFolderAnsi() + "\\P.INI";
  ASSERT_TRUE(WritePrivateProfileStringA("Configuration", "ZRVR\xE9p", "C:\\Jeux\\Zarvora\\", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Configuration", "Disclaimer", "2", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Configuration", "CarSetInfo", "0", ini.c_str()));
  const ProgramSettings settings = ReadProgramSettings(ini);
  EXPECT_EQ(settings.gameFolder, "C:\\Jeux\\Zarvora\\");
  // The file holds 2 and the reader gives 114: the counter is not the plain number stored under
  // the key.
  EXPECT_EQ(settings.disclaimerCounter, 114);
  EXPECT_EQ(settings.showInfoOnOpen, 0);
  ASSERT_TRUE(WriteDialogFolder(ini, "Ouvrir un Car Set", "D:\\Sets\\"));
  std::string folder(32768, '\0');  // the system says nothing of the size a value needs
  // The default "%$" comes back when the section or key is missing, so an entry that was not
  // written cannot pass. The returned length leaves out the closing null, and resize cuts the
  // buffer to the value itself.
  folder.resize(GetPrivateProfileStringA("Directorys", "Ouvrir un Car Set", "%$", folder.data(),
                                         static_cast<DWORD>(folder.size()), ini.c_str()));
  EXPECT_EQ(folder, "D:\\Sets\\");
}
