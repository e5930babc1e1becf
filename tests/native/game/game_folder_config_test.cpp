// Confirming a game folder: what changes and what is stored.
#include <gtest/gtest.h>

#include "game/game_folder_config.h"
#include "game_fixture.h"
#include "platform/program_settings.h"

namespace {

// Checks what accepting a game folder does to the program's state and to its settings file. Each
// test starts from this app, which already has an old folder, two known statuses and a settings
// path in the test's own folder, so both a change and the lack of one can be seen.
// AcceptGameFolder gets the executable's status from its caller and works out the save file's
// status itself.
struct ConfigApp : GameApp {
  std::string settings;
  ConfigApp() {
    settings = MakeTestFolder() + "/VELARIK.INI";
    std::strcpy(app.settingsPath, settings.c_str());
    std::strcpy(app.gameFolder, "C:\\Ancien");
    app.exeStatus = EXE_V100;
    app.saveStatus = SAVE_V100;
  }
};

// Build 1 with save layout 0 gives the two files different versions, so a status copied from one
// to the other would show.
TEST(ConfigureGameFolder, AFolderWithAnExecutableIsTakenAndStored) {
  ConfigApp config;
  // Drops "/VELARIK.INI" from the settings path, so the game folder lies beside the settings file.
  const std::string folder = config.settings.substr(0, config.settings.rfind('/')) + "/game";
  WriteStandin(folder, "--build 1 --save-layout 0");
  ASSERT_TRUE(AcceptGameFolder(config.app, folder, IdentifyGameExe(folder)));
  EXPECT_EQ(config.app.exeStatus, EXE_V113);
  EXPECT_EQ(config.app.saveStatus, SAVE_V100);
  EXPECT_EQ(std::string(config.app.gameFolder), folder);
  EXPECT_EQ(ReadProgramSettings(config.settings).gameFolder, folder);
}

TEST(ConfigureGameFolder, AnUnrecognisedExecutableIsTakenAsWell) {
  ConfigApp config;
  const std::string folder = config.settings.substr(0, config.settings.rfind('/')) + "/game";
  WriteStandin(folder, "--exe unknown --save damaged");
  ASSERT_TRUE(AcceptGameFolder(config.app, folder, IdentifyGameExe(folder)));
  EXPECT_EQ(config.app.exeStatus, EXE_UNKNOWN_VERSION);
  EXPECT_EQ(config.app.saveStatus, SAVE_DAMAGED);
  EXPECT_EQ(ReadProgramSettings(config.settings).gameFolder, folder);
}

// The stored folder reads back as empty because nothing has written the settings file: the old
// folder was set in memory alone.
TEST(ConfigureGameFolder, NoExecutableChangesNothing) {
  ConfigApp config;
  EXPECT_FALSE(AcceptGameFolder(config.app, "C:\\Nulle part", EXE_NOT_FOUND));
  EXPECT_STREQ(config.app.gameFolder, "C:\\Ancien");
  EXPECT_EQ(config.app.exeStatus, EXE_V100);
  EXPECT_EQ(config.app.saveStatus, SAVE_V100);
  EXPECT_EQ(ReadProgramSettings(config.settings).gameFolder, "");
}

// With its terminating null, a path of 259 characters takes 260 bytes. The accepted path does not
// exist on disk; the status passed in decides.
TEST(ConfigureGameFolder, AFolderLongerThan259CharactersIsRefused) {
  ConfigApp config;
  EXPECT_FALSE(AcceptGameFolder(config.app, std::string(260, 'a'), EXE_V100));
  EXPECT_STREQ(config.app.gameFolder, "C:\\Ancien");
  EXPECT_TRUE(AcceptGameFolder(config.app, std::string(259, 'a'), EXE_UNKNOWN_VERSION));
  EXPECT_EQ(std::string(config.app.gameFolder), std::string(259, 'a'));
}

TEST(ConfigureGameFolder, ASettingsFileThatCannotBeWrittenIsIgnored) {
  ConfigApp config;
  // The parent folder does not exist, so the file cannot be created. The folder must still be
  // taken for the running program.
  std::strcpy(config.app.settingsPath, "/nonexistent-folder/x/VELARIK.INI");
  const std::string folder = MakeStandin();
  EXPECT_TRUE(AcceptGameFolder(config.app, folder, EXE_V113));
  EXPECT_EQ(std::string(config.app.gameFolder), folder);
}

}  // namespace
