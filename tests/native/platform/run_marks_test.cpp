// The marks of a run, the path form that carries names beyond Windows-1252, and what the file
// layer keeps when it replaces a file: attributes, and the settings file's lines it does not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/run_mark.h"
#include "platform/settings_file.h"
#include "platform/work_folder.h"
#include "test_support.h"
#include "text/path_text.h"
#include "text/text_encoding.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void MakeOld(const std::string& path, int secondsAgo) {
  const utimbuf times{std::time(nullptr) - secondsAgo, std::time(nullptr) - secondsAgo};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

}  // namespace

TEST(PathText, EveryNameComesBackAndOnlyForeignCharactersAreEscaped) {
  struct Case {
    std::u16string name;
    std::string form;
  };
  const Case cases[] = {
      {u"Zarvora", "Zarvora"},
      {u"\u00c9curie \u00fcber", "\xC9" "curie \xFC" "ber"},            // Windows-1252 holds these
      {u"\u0141\u00f3d\u017a", "\x81" "0141\xF3" "d\x81" "017A"},       // Ł and ź escaped, ó is there
      {u"\u017e\u0153", "\x9E\x9C"},                                    // ž and œ are Windows-1252
      {u"\u0395\u03bb", "\x81" "0395\x81" "03BB"},
      {u"\u0420\u0443", "\x81" "0420\x81" "0443"},
      {u"\u0081", "\x81" "0081"},                                       // the escape byte itself
      {u"a\xD800z", "a\x81" "D800z"},                                   // a lone surrogate (Windows allows it)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToPath(c.name), c.form);
    EXPECT_EQ(PathToUtf16(c.form), c.name);
    EXPECT_EQ(Utf8ToPath(Utf16ToUtf8(c.name)), c.name.find(u'\xD800') == std::u16string::npos
                                                    ? c.form
                                                    : Utf16ToPath(u"a\uFFFDz"));
  }
}

TEST(PathText, AnEscapeNeverStandsForACharacterWindows1252Holds) {
  // A separator, a letter, lower-case digits or a cut escape read as the bytes they are.
  for (const std::string form : {std::string("\x81" "005C"), std::string("\x81" "0041"), std::string("\x81" "03bb"),
                                 std::string("\x81" "03B")}) {
    const std::u16string read = PathToUtf16(form);
    EXPECT_EQ(read, Cp1252ToUtf16(form)) << form;
    EXPECT_EQ(read.find(u'\\'), std::u16string::npos);
  }
}

TEST(PathText, FoldersWithNonLatinNamesAreReachedAndListed) {
  const std::string dir = MakeTestFolder();
  for (const char* utf8 : {"\xC5\x81\xC3\xB3" "d\xC5\xBA gra", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
                           "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"}) {
    const std::string folder = dir + "\\" + Utf8ToPath(utf8);
    ASSERT_TRUE(CreateFolderAt(folder));
    ASSERT_TRUE(fs::is_directory(dir + "/" + utf8)) << utf8;  // the real name, not "L?dz"
    ASSERT_TRUE(ReplaceFileSafely(folder + "\\ZRV.EXE", "x", 1));
    EXPECT_EQ(ListFiles(folder), std::vector<std::string>{"ZRV.EXE"});
  }
  const std::vector<std::string> folders = ListFolders(dir);
  ASSERT_EQ(folders.size(), 3u);
  for (const std::string& name : folders) EXPECT_TRUE(FileExists(dir + "\\" + name + "\\zrv.exe")) << name;
}

TEST(RunMarks, TemporaryNamesCarryTheRunAndNothingElseReadsAsOne) {
  const RunMark mark{0x1A2B, 0x123456789ull};
  const std::string name = TemporaryFileName("Velarik-fr", mark, 7);
  EXPECT_EQ(name, "Vel-1A2B-123456789-7.tmp");
  RunMark read;
  ASSERT_TRUE(ReadTemporaryFileName(name, read));
  EXPECT_EQ(read.process, mark.process);
  EXPECT_EQ(read.started, mark.started);
  ASSERT_TRUE(ReadTemporaryFileName(TemporaryFileName("\xC9t\xE9-x", mark, 1), read));  // a '-' in the prefix
  for (const char* other : {"Vel1A.tmp", "vlkBEEF.tmp", "Vel-1A2B-12-7.TMP", "Vel-0-12-7.tmp", "Velarik-1-2-3.tmp",
                            "Vel-1A2B-12-x.tmp", "notes.tmp"})
    EXPECT_FALSE(ReadTemporaryFileName(other, read)) << other;
}

TEST(RunMarks, OnlyTheTemporaryFilesOfEndedRunsAreRemoved) {
  const std::string dir = MakeTestFolder();
  fs::create_directories(dir + "/ZRVJAMS/Liveries");
  RunMark ended = CurrentRunMark();
  ended.started += 1;  // this process's number, another start: a run that has ended
  const std::string deadHere = TemporaryFileName("vlk", ended, 1);
  const std::string deadBelow = TemporaryFileName("Vel", ended, 2);
  const std::string living = TemporaryFileName("vlk", CurrentRunMark(), 3);
  for (const std::string& name : {deadHere, living, std::string("vlk12AB.tmp"), std::string("notes.tmp")})
    WriteWholeFile(dir + "/" + name, std::string("partial"));
  WriteWholeFile(dir + "/ZRVJAMS/Liveries/" + deadBelow, std::string("partial"));
  ::chmod((dir + "/ZRVJAMS/Liveries/" + deadBelow).c_str(), 0444);
  RemoveDeadRunTemporaries(dir, GAME_FOLDER_LEVELS);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"ZRVJAMS", "notes.tmp", living, "vlk12AB.tmp"}));
  EXPECT_TRUE(Names(dir + "/ZRVJAMS/Liveries").empty());
}

TEST(RunMarks, AFolderOfARunWithTheSameNumberButAnotherStartIsLeftOver) {
  const std::string dir = MakeTestFolder();
  RunMark ended = CurrentRunMark();
  ended.started += 1;
  for (const char* name : {"0a0b0c0d", "0a0b0c0e", "0a0b0c0f", "0a0b0c10"}) fs::create_directories(dir + "/" + name);
  WriteWholeFile(dir + "/0a0b0c0d/velarik.run", RunMarkText(ended) + "\r\n");             // ended: removed
  WriteWholeFile(dir + "/0a0b0c0e/velarik.run", RunMarkText(CurrentRunMark()) + "\r\n");  // living: kept
  MakeOld(dir + "/0a0b0c0f", 3600);  // unmarked and older than every living run: removed
  // 0a0b0c10: unmarked but new (a run between making and marking it): kept
  RemoveLeftoverWorkFolders(dir);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"0a0b0c0e", "0a0b0c10"}));
}

TEST(RunMarks, TheSystemTemporaryFolderHoldsOnlyPrefixedFoldersOfOurs) {
  const std::string dir = MakeTestFolder();
  for (const char* name : {"velarik-cli-0a0b0c0d", "0a0b0c0e"}) {
    fs::create_directories(dir + "/" + name);
    MakeOld(dir + "/" + name, 3600);
  }
  RemoveLeftoverWorkFolders(dir, TEMP_WORK_FOLDER_PREFIX);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"0a0b0c0e"});  // another program's folder stays
}

TEST(KeptAttributes, ReplacedAndCopiedFilesStayReadOnly) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/A.JAM", std::string("old"));
  WriteWholeFile(dir + "/B.JAM", std::string("old"));
  WriteWholeFile(dir + "/source", std::string("copied"));
  ::chmod((dir + "/A.JAM").c_str(), 0444);
  ::chmod((dir + "/B.JAM").c_str(), 0440);
  ASSERT_TRUE(ReplaceFileSafely(dir + "\\a.jam", "new", 3));
  ASSERT_TRUE(CopyFileOver(dir + "\\source", dir + "\\b.jam"));
  struct stat st;
  ASSERT_EQ(::stat((dir + "/A.JAM").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  ASSERT_EQ(::stat((dir + "/B.JAM").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0440u);
  EXPECT_EQ(ReadWholeFile(dir + "/B.JAM"), std::vector<uint8_t>({'c', 'o', 'p', 'i', 'e', 'd'}));
}

TEST(SettingsFileRewrite, WhatTheRewriteWouldChangeInMeaningStaysAsItWas) {
  struct Case {
    const char* name;
    std::string initial, expected;
  };
  const Case cases[] = {
      // The keys under "[]" are found by no look-up; a dropped header would bring them to life.
      {"nameless section", "[]\r\nDisclaimer=1\r\n", "[]\r\nDisclaimer=1\r\n[Configuration]\r\nk=v\r\n"},
      // Trimmed, the first line would start with FF FE and the file would read as UTF-16.
      {"control bytes before a mark", std::string("\x01\xFF\xFE" "a=1\r\n"),
       std::string("\x01\xFF\xFE" "a=1\r\n[Configuration]\r\nk=v\r\n")},
  };
  const std::string dir = MakeTestFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name + ".ini";
    WriteWholeFile(path, c.initial);
    ASSERT_TRUE(WriteProfileString(path, "Configuration", "k", "v"));
    const std::vector<uint8_t> after = ReadWholeFile(path);
    EXPECT_EQ(std::string(after.begin(), after.end()), c.expected);
    EXPECT_EQ(ReadProfileString(path, "Configuration", "k", "?"), "v");
  }
}

TEST(SettingsFileRewrite, AFileChangedOnDiskIsReadAgain) {
  const std::string path = MakeTestFolder() + "/velarik.ini";
  WriteWholeFile(path, std::string("[Directorys]\r\nk=one\r\n"));
  EXPECT_EQ(ReadProfileString(path, "Directorys", "k", "?"), "one");
  EXPECT_EQ(ReadProfileInt(path, "Directorys", "n", 7), 7);  // looked up in the kept copy
  WriteWholeFile(path, std::string("[Directorys]\r\nk=two\r\n"));  // same size, another program
  MakeOld(path, 10);
  EXPECT_EQ(ReadProfileString(path, "Directorys", "k", "?"), "two");
  ASSERT_TRUE(WriteProfileString(path, "Directorys", "k", "three"));
  EXPECT_EQ(ReadProfileString(path, "Directorys", "k", "?"), "three");
  fs::remove(path);
  EXPECT_EQ(ReadProfileString(path, "Directorys", "k", "?"), "?");
}
