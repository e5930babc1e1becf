/*
 * Checks where a program's settings file and work folder are placed, and what its settings read
 * back as. The path cases give BuildPaths and SettingsPathFor Windows-style paths, with host
 * folders written under drive Z:. The file cases lay down raw bytes or call the writers, then
 * compare the readers' results, and at times the bytes on disk. A case that touches the disk calls
 * MakeTestFolder once and builds its files there.
 */
#include "platform/program_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace {

// Compares as raw bytes, so CR LF endings and Windows-1252 letters such as \xE9 must match
// exactly.
std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Turns a host path such as /tmp/a into Z:\tmp\a, so the code under test gets the form it would
// see from a Windows program.
std::string WindowsForm(const std::string& hostPath) {
  std::string path = "Z:" + hostPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

// The name is the four numbers as two hex digits each, the last two first: 15, 42, 8, 30 become
// 0f, 2a, 08, 1e. Small values keep their leading zero, so the name has eight digits even at
// midnight.
TEST(ProgramPaths, WorkFolderNameFromTheTimeOfDay) {
  EXPECT_EQ(WorkFolderName(TimeOfDay{8, 30, 15, 42}), "0f2a081e");
  EXPECT_EQ(WorkFolderName(TimeOfDay{23, 59, 59, 99}), "3b63173b");
  EXPECT_EQ(WorkFolderName(TimeOfDay{0, 0, 0, 0}), "00000000");
}

// Both paths keep the program's folder. The settings name swaps the text after the last dot of the
// file name for INI, so P.old.EXE gives P.old.INI, and a name without a dot gets .INI added.
TEST(ProgramPaths, BuildPathsBesideTheProgram) {
  struct Case {
    const char* program;
    const char* workFolder;
    const char* settings;
  };
  const Case cases[] = {
      {"C:\\Jeux\\Velarik\\P.EXE", "C:\\Jeux\\Velarik\\0f2a081e", "C:\\Jeux\\Velarik\\P.INI"},
      {"C:\\Jeux\\Velarik\\Velarik.exe", "C:\\Jeux\\Velarik\\0f2a081e", "C:\\Jeux\\Velarik\\Velarik.INI"},
      {"C:\\v1.13\\Velarik", "C:\\v1.13\\0f2a081e", "C:\\v1.13\\Velarik.INI"},  // a dot in the folder only
      {"C:\\P.old.EXE", "C:\\0f2a081e", "C:\\P.old.INI"},
  };
  for (const Case& c : cases) {
    std::string work, settings;
    BuildPaths(c.program, TimeOfDay{8, 30, 15, 42}, work, settings);
    EXPECT_EQ(work, c.workFolder);
    EXPECT_EQ(settings, c.settings);
  }
}

// A writable program folder wins even when a user folder is offered; the second call shows that
// the user folder may be left out.
TEST(ProgramPaths, SettingsStayBesideAWritableProgram) {
  const std::string dir = WindowsForm(MakeTestFolder());
  EXPECT_EQ(SettingsPathFor(dir + "\\P.EXE", dir + "\\unused\\"), dir + "\\P.INI");
  EXPECT_EQ(SettingsPathFor(dir + "\\P.EXE"), dir + "\\P.INI");
}

TEST(ProgramPaths, SettingsMoveToTheUserFolderWhenTheProgramFolderIsReadOnly) {
  const std::string user = WindowsForm(MakeTestFolder());
  // /proc takes no new files, not even from the superuser.
  EXPECT_EQ(SettingsPathFor("Z:\\proc\\P.EXE", user + "\\"), user + "\\P.INI");
  // The user folder may come with or without its closing backslash; the result has exactly one.
  EXPECT_EQ(SettingsPathFor("Z:\\proc\\P.EXE", user), user + "\\P.INI");
  EXPECT_EQ(SettingsPathFor("Z:\\proc\\P.EXE", ""), "Z:\\proc\\P.INI");  // no user folder: beside it is
  // A user folder that does not exist is no use either, so the path falls back to the program's
  // side although that folder is read-only.
  EXPECT_EQ(SettingsPathFor("Z:\\proc\\P.EXE", user + "\\missing\\"), "Z:\\proc\\P.INI");
}

// When the settings move to the user folder, an existing P.INI beside the program is carried over.
// The stored 113 proves it, since a fresh file would read as the default 114.
TEST(ProgramPaths, TheUserFolderStartsWithTheSettingsBesideTheProgram) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::string host = MakeTestFolder();
  std::filesystem::create_directories(host + "/prog");
  std::filesystem::create_directories(host + "/user");
  WriteWholeFile(host + "/prog/P.INI", std::string("[Configuration]\r\nDisclaimer=113\r\n"));
  // Read and search rights stay, so the old P.INI can still be read while new files in the folder
  // are refused.
  std::filesystem::permissions(host + "/prog",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string path =
      SettingsPathFor(WindowsForm(host) + "\\prog\\P.EXE", WindowsForm(host) + "\\user\\");
  // Write access returns before the checks, because the next run's MakeTestFolder must be able to
  // delete this folder's contents.
  std::filesystem::permissions(host + "/prog", std::filesystem::perms::owner_all);
  EXPECT_EQ(path, WindowsForm(host) + "\\user\\P.INI");
  EXPECT_EQ(ReadProgramSettings(path).disclaimerCounter, 113);
}

// Four inputs that hold no usable settings: no file, a folder in the file's place, bytes that form
// no section, and an empty path. All of them must give the same defaults rather than an error.
TEST(ProgramSettingsFile, DefaultsWhenMissingUnreadableOrGarbled) {
  const std::string dir = MakeTestFolder();
  std::filesystem::create_directories(dir + "/folder.ini");
  WriteWholeFile(dir + "/garbage.ini",
                 std::vector<uint8_t>{0x00, 0xFF, 0x5B, 0x0D, 0x3D, 0x5D, 0x1A, 0x80, 0x0A, 0x3D});
  for (const std::string& path :
       {dir + "/missing.ini", dir + "/folder.ini", dir + "/garbage.ini", std::string()}) {
    SCOPED_TRACE(path);
    const ProgramSettings settings = ReadProgramSettings(path);
    EXPECT_EQ(settings.gameFolder, "");
    EXPECT_EQ(settings.disclaimerCounter, 114);
    EXPECT_EQ(settings.showInfoOnOpen, 1);
  }
}

// 113 is the lowest stored value that is kept, and 500 shows that large values are not capped.
// Text such as abc counts as the number 0, so it falls below 113 and reads as 114, as do negative
// numbers.
TEST(ProgramSettingsFile, DisclaimerCounterBelow113ReadsAs114) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  struct Case {
    const char* stored;
    int read;
  };
  for (const Case c : {Case{"2", 114}, Case{"112", 114}, Case{"113", 113}, Case{"114", 114}, Case{"500", 500},
                       Case{"-1", 114}, Case{"abc", 114}, Case{"", 114}}) {
    SCOPED_TRACE(c.stored);
    WriteWholeFile(ini, std::string("[Configuration]\r\nDisclaimer=") + c.stored + "\r\n");
    EXPECT_EQ(ReadProgramSettings(ini).disclaimerCounter, c.read);
  }
}

// The value %$ stands for no folder, so it reads the same as a missing key. The last file shows
// that names match in lower case and that blanks around the equals sign and after the value are
// dropped, while the closing backslash stays.
TEST(ProgramSettingsFile, GameFolderMarkerOrMissingKeyGivesNoFolder) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  WriteWholeFile(ini, std::string("[Configuration]\r\nZRVR\xE9p=%$\r\nCarSetInfo=0\r\n"));
  EXPECT_EQ(ReadProgramSettings(ini).gameFolder, "");
  EXPECT_EQ(ReadProgramSettings(ini).showInfoOnOpen, 0);
  WriteWholeFile(ini, std::string("[Configuration]\r\nDisclaimer=113\r\n"));
  EXPECT_EQ(ReadProgramSettings(ini).gameFolder, "");
  WriteWholeFile(ini, std::string("[configuration]\r\nzrvr\xE9p = C:\\Jeux\\Zarvora\\ \r\n"));
  EXPECT_EQ(ReadProgramSettings(ini).gameFolder, "C:\\Jeux\\Zarvora\\");
}

// The second write adds its key to the section the first one made, in the order of the calls.
TEST(ProgramSettingsFile, WritesTheCounterAndTheGameFolder) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  ASSERT_TRUE(WriteGameFolder(ini, "C:\\Jeux\\Zarvora\\"));
  ASSERT_TRUE(WriteDisclaimerCounter(ini, 113));
  EXPECT_EQ(Text(ini), "[Configuration]\r\nZRVR\xE9p=C:\\Jeux\\Zarvora\\\r\nDisclaimer=113\r\n");
  const ProgramSettings settings = ReadProgramSettings(ini);
  EXPECT_EQ(settings.gameFolder, "C:\\Jeux\\Zarvora\\");
  EXPECT_EQ(settings.disclaimerCounter, 113);
  // Writing a counter below 113 succeeds, but the lower bound applies on reading, so it comes back
  // as 114.
  ASSERT_TRUE(WriteDisclaimerCounter(ini, -7));
  EXPECT_EQ(ReadProgramSettings(ini).disclaimerCounter, 114);
}

// The dialog title is the key in the [Directorys] section, so titles do not disturb each other and
// a second write under one title replaces its folder. That section name must keep its spelling, or
// folders stored earlier would no longer be found.
TEST(ProgramSettingsFile, EachDialogRemembersItsOwnFolder) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  EXPECT_EQ(ReadDialogFolder(ini, "Ouvrir un Car Set"), "");
  ASSERT_TRUE(WriteDialogFolder(ini, "Ouvrir un Car Set", "C:\\Sets\\"));
  ASSERT_TRUE(WriteDialogFolder(ini, "Importer un Bitmap", "D:\\Images\\"));
  EXPECT_EQ(ReadDialogFolder(ini, "Ouvrir un Car Set"), "C:\\Sets\\");
  EXPECT_EQ(ReadDialogFolder(ini, "Importer un Bitmap"), "D:\\Images\\");
  ASSERT_TRUE(WriteDialogFolder(ini, "Ouvrir un Car Set", "E:\\Autres\\"));  // the same dialog shares one
  EXPECT_EQ(ReadDialogFolder(ini, "Ouvrir un Car Set"), "E:\\Autres\\");
  EXPECT_EQ(ReadDialogFolder(ini, "Importer un Bitmap"), "D:\\Images\\");
  EXPECT_NE(Text(ini).find("[Directorys]\r\n"), std::string::npos);
  // The no-folder marker applies to dialog folders too.
  ASSERT_TRUE(WriteDialogFolder(ini, "Exporter", "%$"));
  EXPECT_EQ(ReadDialogFolder(ini, "Exporter"), "");
}

// Titles are cut to 63 characters both on writing and on reading. Two titles that differ only
// after that point therefore share one entry; cutting on one side alone would make long titles
// unreadable.
TEST(ProgramSettingsFile, DialogKeysKeepSixtyThreeCharacters) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  const std::string stem(63, 'T');
  ASSERT_TRUE(WriteDialogFolder(ini, stem + "-first", "C:\\A\\"));
  EXPECT_EQ(ReadDialogFolder(ini, stem + "-second"), "C:\\A\\");  // the same 63 characters
  EXPECT_EQ(Text(ini), "[Directorys]\r\n" + stem + "=C:\\A\\\r\n");
}
