// The Windows build's own file layer with the paths and files Windows users have: folders past
// the classic 260-character limit, names beyond Windows-1252 (Polish, Greek, Russian), and files
// another program holds open. Through the platform functions and through velarik-cli.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "file_holder.h"
#include "game_test_support.h"
#include "platform/file_system.h"
#include "text/path_text.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

namespace {

// Tests keep paths wide so they can go straight to Win32 calls and command lines; this gives the
// form the platform functions take.
std::string PathOf(const std::wstring& wide) { return PathFromWide(wide); }

// A folder below `base` whose full path is exactly `length` characters, made of components of at
// most 60 characters, created level by level.
std::wstring FolderOfLength(const std::wstring& base, size_t length) {
  // The base must be at least two characters shorter than the target, since each further level
  // costs a separator and at least one character.
  std::wstring path = base;
  EXPECT_TRUE(CreateFolderAt(PathOf(path)) || FolderExists(PathOf(path)));
  while (path.size() < length) {
    const size_t room = length - path.size() - 1;  // the separator
    // A component of 60 must not leave room for a bare separator. With 61 characters of room,
    // taking 60 would leave one, so 50 are taken and the next level gets a separator and 10. With
    // 62, taking 60 leaves a separator and one character.
    const size_t part = room > 60 ? (room - 60 < 2 ? 50 : 60) : room;
    path += L"\\" + std::wstring(part, static_cast<wchar_t>(L'a' + path.size() % 26));
    EXPECT_TRUE(CreateFolderAt(PathOf(path)) || FolderExists(PathOf(path))) << path.size();
  }
  // Also catches a base that was already too long, for which the loop never runs.
  EXPECT_EQ(path.size(), length);
  return path;
}

// Looks in this one folder only; leftovers in subfolders show up as extra entries when two
// snapshots are compared.
std::vector<std::string> TemporaryFilesIn(const std::string& folder) { return ListFiles(folder, "*.tmp"); }

// Every file below `folder` (folders of the game, two levels deep) with its bytes.
std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& folder, int depth = 3) {
  // Keys are paths relative to the starting folder, so comparing two maps finds added, missing and
  // renamed files as well as changed bytes. Depth 3 covers the folder itself and three levels of
  // subfolders.
  std::map<std::string, std::vector<uint8_t>> files;
  // Indexing the map creates the entry whatever the read returns, so a file that can't be read
  // still counts by its name.
  for (const std::string& name : ListFiles(folder)) ReadWholeFile(folder + "\\" + name, files[name]);
  if (depth > 0)
    for (const std::string& sub : ListFolders(folder))
      for (auto& [name, bytes] : Snapshot(folder + "\\" + sub, depth - 1)) files[sub + "\\" + name] = bytes;
  return files;
}

// Returns the exit code, which the tests expect to be 0 for success and 1 for a reported failure.
// The arguments are one string, so callers quote each path themselves.
int Cli(const std::wstring& arguments, std::string* output = nullptr) {
  return RunBinProgram(L"velarik-cli.exe", arguments, output);
}

TEST(WindowsPaths, EveryFileOperationWorksInLongFolders) {
  const std::wstring base = MakeTestFolderW();
  // MAX_PATH is 260 with the closing NUL, so 259 is the longest classic path and 260 the first
  // beyond it. At 259 the folder still fits, but "\ZRVART5.BIN" adds 12 characters and makes 271.
  for (size_t length : {200u, 259u, 260u, 300u}) {
    SCOPED_TRACE(length);
    const std::string folder = PathOf(FolderOfLength(base + L"\\" + std::to_wstring(length), length));
    const std::string file = folder + "\\ZRVART5.BIN";
    ASSERT_TRUE(ReplaceFileSafely(file, "old", 3));
    // The second write goes over an existing file, with a different length, so the read below
    // tells a full replacement from a failed or partial one.
    ASSERT_TRUE(ReplaceFileSafely(file, "new!", 4));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new!");
    EXPECT_TRUE(PatchFileRange(file, 3, "?", 1));
    EXPECT_TRUE(CopyFileOver(file, folder + "\\COPY.BIN"));
    EXPECT_TRUE(RenameFileTo(folder + "\\COPY.BIN", folder + "\\RENAMED.BIN"));
    std::string unique;
    ASSERT_TRUE(MakeUniqueFile(folder, "Vel", unique));
    EXPECT_TRUE(FileExists(unique));
    EXPECT_TRUE(DeleteFileAt(unique));
    // The exact list also proves that the rename left no COPY.BIN behind and that the unique file
    // is gone.
    EXPECT_EQ(ListFiles(folder), (std::vector<std::string>{"RENAMED.BIN", "ZRVART5.BIN"}));
    EXPECT_TRUE(TemporaryFilesIn(folder).empty());
  }
}

TEST(WindowsPaths, NamesBeyondWindows1252GoThereAndBack) {
  const std::wstring base = MakeTestFolderW();
  for (const wchar_t* name : {L"\u0141\u00f3d\u017a gra", L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac",
                              L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439"}) {
    const std::wstring wide = base + L"\\" + name;
    ASSERT_TRUE(CreateFolderAt(PathOf(wide)));
    // The system sees the real name, not an approximation of it.
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES) << PathToUtf8(PathOf(wide));
    // The file repeats the folder's name, so the same letters are tried both as a folder and as a
    // file.
    ASSERT_TRUE(ReplaceFileSafely(PathOf(wide + L"\\" + name + L".txt"), "x", 1));
    const std::vector<std::string> listed = ListFiles(PathOf(wide));
    ASSERT_EQ(listed.size(), 1u);
    // wchar_t is 16 bits wide on Windows, so copying the name unit by unit already gives UTF-16.
    EXPECT_EQ(PathToUtf16(listed[0]), std::u16string(name, name + wcslen(name)) + u".txt");
    EXPECT_TRUE(FileExists(PathOf(wide) + "\\" + listed[0]));
  }
  // Three separate folders show that no two names were reduced to the same replacement characters.
  std::vector<std::string> folders = ListFolders(PathOf(base));
  EXPECT_EQ(folders.size(), 3u);
}

// A stand-in game, a car set taken from it, the export and the restore: all in `folder`.
void ImportExportRestoreIn(const std::wstring& folder) {
  // The car set is saved beside the game folder, not in it, so it never appears in the snapshots.
  const std::wstring game = folder + L"\\Zarvora";
  WriteStandinW(game);
  const auto before = Snapshot(PathOf(game));
  // Without this, two empty snapshots would compare equal at the end and prove nothing.
  ASSERT_FALSE(before.empty());
  const std::wstring carset = folder + L"\\\u00c9curie \u00fcber.ZRV";
  std::string output;
  // A failed ASSERT leaves only this helper; the calling test goes on with its next folder name.
  ASSERT_EQ(Cli(L"identify " + QuotedW(game), &output), 0) << output;
  ASSERT_EQ(Cli(L"import " + QuotedW(game) + L" -o " + QuotedW(carset) + L" --only teams,drivers,car", &output), 0)
      << output;
  EXPECT_NE(GetFileAttributesW(carset.c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_EQ(Cli(L"export " + QuotedW(carset) + L" " + QuotedW(game) + L" --only teams,car:3", &output), 0) << output;
  ASSERT_EQ(Cli(L"restore " + QuotedW(game), &output), 0) << output;
  // The restore has to undo the export completely: an extra file left anywhere in the snapshot's
  // reach fails this too.
  EXPECT_TRUE(Snapshot(PathOf(game)) == before);
  EXPECT_TRUE(TemporaryFilesIn(PathOf(game)).empty());
}

TEST(WindowsPaths, TheCommandLineWorksUnderNonLatinFolders) {
  const std::wstring base = MakeTestFolderW();
  for (const wchar_t* name : {L"\u0141\u00f3d\u017a", L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac",
                              L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439"}) {
    SCOPED_TRACE(PathToUtf8(PathOf(name)));
    const std::wstring folder = base + L"\\" + name;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ImportExportRestoreIn(folder);
  }
}

TEST(WindowsPaths, MessagesNameNonLatinPathsInUtf8) {
  const std::wstring missing = MakeTestFolderW() + L"\\\u0420\u0443\u0441\u0441\u043a\u0438\u0439\\nothing.ZRV";
  std::string err;
  EXPECT_EQ(Cli(L"export " + QuotedW(missing) + L" " + QuotedW(MakeTestFolderW()), &err), 1) << err;
  // The text is valid UTF-8 (no raw Windows-1252 byte of a path inside it) and names the folder.
  EXPECT_EQ(Utf8ToUtf16(err).find(u'\uFFFD'), std::u16string::npos) << err;
  // These 14 bytes are the seven Cyrillic letters of the folder name, two bytes each in UTF-8.
  EXPECT_NE(err.find("\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"), std::string::npos) << err;
}

TEST(WindowsPaths, LongGameFoldersWorkOrAreRefusedBeforeAnythingIsWritten) {
  const std::wstring base = MakeTestFolderW();
  for (size_t length : {200u, 259u, 260u, 300u}) {
    SCOPED_TRACE(length);
    const std::wstring game = FolderOfLength(base + L"\\" + std::to_wstring(length), length);
    WriteStandinW(game);
    const auto before = Snapshot(PathOf(game));
    // The car set stays in the short base folder, so only the game folder's length varies.
    const std::wstring carset = base + L"\\" + std::to_wstring(length) + L".ZRV";
    std::string output;
    const int imported = Cli(L"import " + QuotedW(game) + L" -o " + QuotedW(carset) + L" --only teams,car", &output);
    // The length of the game folder itself decides, not that of the files in it: at 259 the import
    // must work although "\ZRV.EXE" already reaches 267.
    if (length < 260) {
      ASSERT_EQ(imported, 0) << output;
      ASSERT_EQ(Cli(L"export " + QuotedW(carset) + L" " + QuotedW(game) + L" --only teams,car:3", &output), 0)
          << output;
      ASSERT_EQ(Cli(L"restore " + QuotedW(game), &output), 0) << output;
    } else {
      // The car set holds paths of 259 characters at most: a clear failure, nothing written.
      EXPECT_EQ(imported, 1) << output;
      EXPECT_FALSE(output.empty());
    }
    // Holds for both branches, after a restore as well as after a refused import.
    EXPECT_TRUE(Snapshot(PathOf(game)) == before);
    EXPECT_TRUE(TemporaryFilesIn(PathOf(game)).empty());
  }
}

TEST(WindowsPaths, CarSetsSaveIntoLongFolders) {
  const std::wstring base = MakeTestFolderW();
  const std::wstring game = base + L"\\Zarvora";
  WriteStandinW(game);
  // "\a.ZRV" adds six characters, so a folder of 253 gives a car set path of exactly 259.
  for (size_t length : {200u, 240u, 250u, 253u}) {
    SCOPED_TRACE(length);
    const std::wstring folder = FolderOfLength(base + L"\\" + std::to_wstring(length), length);
    const std::wstring carset = folder + L"\\a.ZRV";
    std::string output;
    ASSERT_EQ(Cli(L"import " + QuotedW(game) + L" -o " + QuotedW(carset) + L" --only teams", &output), 0) << output;
    EXPECT_EQ(ListFiles(PathOf(folder)), std::vector<std::string>{"a.ZRV"});
  }
}

// --- Files another program holds ------------------------------------------------------------

TEST(HeldFiles, TheExportNamesTheHeldFileAndChangesNothing) {
  const std::wstring folder = MakeTestFolderW();
  const std::wstring game = folder + L"\\Zarvora";
  WriteStandinW(game);
  const std::wstring carset = folder + L"\\jeu.zrv";
  std::string output;
  ASSERT_EQ(Cli(L"import " + QuotedW(game) + L" -o " + QuotedW(carset) + L" --only teams,car", &output), 0) << output;
  const auto before = Snapshot(PathOf(game));
  for (const wchar_t* held : {L"ZRV.EXE", L"ZRVJAMS\\Liveries\\MCLARE98.JAM"}) {
    SCOPED_TRACE(PathToUtf8(PathOf(held)));
    {
      // The inner scope ends the holder's life before the snapshot below has to read the same
      // file.
      HeldFile holder(game + L"\\" + held);
      EXPECT_EQ(Cli(L"export " + QuotedW(carset) + L" " + QuotedW(game) + L" --only teams,car:3", &output), 1);
    }
    // The literal is split because a hex escape takes every hex digit that follows, and the "e" of
    // "es" would become part of it.
    EXPECT_NE(output.find("Erreur en modifiant les donn\xC3\xA9" "es de Zarvora!"), std::string::npos) << output;
    EXPECT_NE(output.find(PathToUtf8(PathOf(held))), std::string::npos) << output;
    EXPECT_NE(output.find("utilis\xC3\xA9 par un autre programme"), std::string::npos) << output;
    // Nothing is restored between the rounds, so the second held file is tried on a game the first
    // failed export must have left intact.
    EXPECT_TRUE(Snapshot(PathOf(game)) == before);
    EXPECT_TRUE(TemporaryFilesIn(PathOf(game)).empty());
  }
}

}  // namespace
