// The language files' level-name entry: finding it, replacing it, and rewriting a file through a
// work file with the old file kept as ".old".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "game/game_exe.h"
#include "platform/file_system.h"
#include "season/language_file.h"
#include "season/misc.h"
#include "season_fixture.h"

namespace {

// A language file of `entries` entries "eN" with entry 260 holding `level`.
std::vector<uint8_t> LanguageBytes(int entries, const std::string& level) {
  // The header is skipped by its four bytes, not by looking for a NUL. Read as text it would count
  // as an entry of its own, and the search for entry 260 would end on "e259".
  std::vector<uint8_t> bytes = {0xDE, 0xAD, 0x00, 0x07};  // a header with a NUL in it: not an entry
  for (int e = 0; e < entries; ++e) {
    // Entries count from 0, so `level` only gets into the file when `entries` is at least 261.
    const std::string text = e == LEVEL_NAME_ENTRY ? level : "e" + std::to_string(e);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  return bytes;
}

TEST(LanguageFile, FindsEntry260AfterTheHeader) {
  const std::vector<uint8_t> bytes = LanguageBytes(300, "Zarvora Levels");
  LanguageEntry entry{};
  ASSERT_TRUE(FindLevelNameEntry(bytes.data(), bytes.size(), entry));
  // The offset counts from the start of the file, header included, and the length leaves out the
  // closing NUL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + entry.offset), entry.length), "Zarvora Levels");
  std::string text;
  // The limit of 7 cuts the 14 characters of "Zarvora Levels" after "Zarvora". Nothing strips the
  // second word: with a limit of 31 a later test gets "Old Levels" whole.
  ASSERT_TRUE(ReadLevelNameText(bytes.data(), bytes.size(), 7, text));
  EXPECT_EQ(text, "Zarvora");
}

// One file that is too short to have a level name; `name` identifies the case in a failure
// message.
struct ShortCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

TEST(LanguageFile, TooFewEntriesOrNoHeaderHaveNoLevelName) {
  const ShortCase cases[] = {
      {"empty", {}},
      {"header only", {1, 2, 3}},
      {"260 entries", LanguageBytes(260, "")},
  };
  for (const ShortCase& c : cases) {
    LanguageEntry entry{};
    EXPECT_FALSE(FindLevelNameEntry(c.bytes.data(), c.bytes.size(), entry)) << c.name;
    std::vector<uint8_t> out;
    EXPECT_FALSE(ReplaceLevelNameText(c.bytes, "x", out)) << c.name;
  }
  // With 261 entries the level name is the last one. Being empty, it consists of its NUL alone, so
  // it starts at the file's last byte. An empty name still counts as found, unlike a missing one.
  const std::vector<uint8_t> exact = LanguageBytes(261, "");
  LanguageEntry entry{};
  ASSERT_TRUE(FindLevelNameEntry(exact.data(), exact.size(), entry));
  EXPECT_EQ(entry.length, 0u);
  EXPECT_EQ(entry.offset, exact.size() - 1);
}

TEST(LanguageFile, ALastEntryWithoutItsNulEndsWithTheFile) {
  std::vector<uint8_t> bytes = LanguageBytes(261, "Old Levels");
  bytes.pop_back();  // the file ends with entry 260's text
  LanguageEntry entry{};
  ASSERT_TRUE(FindLevelNameEntry(bytes.data(), bytes.size(), entry));
  EXPECT_EQ(entry.offset + entry.length, bytes.size());
  std::string text;
  ASSERT_TRUE(ReadLevelNameText(bytes.data(), bytes.size(), 31, text));
  EXPECT_EQ(text, "Old Levels");
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReplaceLevelNameText(bytes, "Velarik Levels", out));
  // "Old Levels" has 10 characters and "Velarik Levels" 14, so the file grows by 4. A NUL added at
  // the end would make it 5.
  ASSERT_EQ(out.size(), bytes.size() + 4);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset), out.begin()));
  EXPECT_EQ(std::string(out.begin() + static_cast<std::ptrdiff_t>(entry.offset), out.end()), "Velarik Levels");
}

TEST(LanguageFile, ReplacingMovesTheRestByTheDifference) {
  const std::vector<uint8_t> bytes = LanguageBytes(300, "0123456789");
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReplaceLevelNameText(bytes, "ABCDEFGHIJKLMNOPQRST", out));
  // The name grows from 10 to 20 characters, and the entries behind it move by those 10 bytes
  // without changing.
  ASSERT_EQ(out.size(), bytes.size() + 10);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4, out.begin()));
  std::vector<std::string> before = LanguageEntries(bytes), after = LanguageEntries(out);
  ASSERT_EQ(after.size(), before.size());
  for (size_t e = 0; e < before.size(); ++e)
    EXPECT_EQ(after[e], e == LEVEL_NAME_ENTRY ? "ABCDEFGHIJKLMNOPQRST" : before[e]) << e;
  // The same vector is input and output here, so the replacement must not overwrite bytes it still
  // has to read. The length 5 keeps the NUL inside the string; the name has to end there, since a
  // NUL written into the file would split the entry and shift the later ones by one.
  ASSERT_TRUE(ReplaceLevelNameText(out, std::string("ab\0cd", 5), out));
  EXPECT_EQ(LanguageEntries(out)[LEVEL_NAME_ENTRY], "ab");
}

TEST(LanguageFile, RewritingKeepsTheOldFileAsBackup) {
  const std::string folder = MakeTestFolder();
  const std::string path = folder + "/english.str";
  const std::vector<uint8_t> original = LanguageBytes(300, "0123456789");
  WriteWholeFile(path, original);
  // A backup from an earlier run is already there; it has to give way to the file being replaced
  // now.
  WriteWholeFile(path + ".old", std::string("an older backup"));
  ASSERT_TRUE(WriteLevelNameFile(path, "ABCDEFGHIJKLMNOPQRST"));
  const std::vector<uint8_t> written = ReadWholeFile(path);
  EXPECT_EQ(written.size(), original.size() + 10);
  EXPECT_EQ(LanguageEntries(written)[LEVEL_NAME_ENTRY], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(ReadWholeFile(path + ".old"), original);
  // The work file took the language file's name: nothing else is left in the folder.
  EXPECT_EQ(ListFiles(folder).size(), 2u);
  std::string name;
  ASSERT_TRUE(ReadLevelNameFile(path, name));
  EXPECT_EQ(name, "ABCDEFGHIJKLMNOPQRST");
}

// With 200 entries there is no entry 260 to replace. The refusal must come before a backup is
// made, and a missing file must not be created.
TEST(LanguageFile, AShortOrMissingFileIsPassedOverUnchanged) {
  const std::string folder = MakeTestFolder();
  const std::string path = folder + "/deutsch.str";
  const std::vector<uint8_t> shortFile = LanguageBytes(200, "");
  WriteWholeFile(path, shortFile);
  EXPECT_FALSE(WriteLevelNameFile(path, "Neu"));
  EXPECT_EQ(ReadWholeFile(path), shortFile);
  EXPECT_FALSE(FileExists(path + ".old"));
  EXPECT_FALSE(WriteLevelNameFile(folder + "/absent.str", "Neu"));
  EXPECT_EQ(ListFiles(folder).size(), 1u);
}

TEST(LanguageFile, ABackupThatCannotBeReplacedLeavesTheFileAsItWas) {
  const std::string folder = MakeTestFolder();
  const std::string path = folder + "/english.str";
  const std::vector<uint8_t> original = LanguageBytes(300, "Zarvora Levels");
  WriteWholeFile(path, original);
  // A folder in the backup's place: neither a rename nor a copy can replace it.
  ASSERT_EQ(::mkdir((path + ".old").c_str(), 0755), 0);
  // With a file inside, the folder cannot be removed as an empty one either.
  WriteWholeFile(path + ".old/inside", std::string("x"));
  EXPECT_FALSE(WriteLevelNameFile(path, "Velarik Levels"));
  EXPECT_EQ(ReadWholeFile(path), original);
  // The count takes in files only: the ".old" folder is still there but is not counted.
  EXPECT_EQ(ListFiles(folder).size(), 1u);  // the work file is gone again
}

TEST(LanguageFile, AFolderThatCannotTakeAWorkFileLeavesTheFileAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string folder = MakeTestFolder() + "/LDATA";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string path = folder + "/english.str";
  const std::vector<uint8_t> original = LanguageBytes(300, "Zarvora Levels");
  WriteWholeFile(path, original);
  // Without write permission on the folder no file can be created or renamed in it, yet the
  // language file itself stays writable. A rewrite in place would therefore succeed and show up in
  // the comparison below.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // EXPECT and not ASSERT, so that the folder gets its permissions back even when this check
  // fails.
  EXPECT_FALSE(WriteLevelNameFile(path, "Velarik Levels"));
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(ReadWholeFile(path), original);
  EXPECT_EQ(ListFiles(folder).size(), 1u);
}

}  // namespace
