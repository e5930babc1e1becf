// The program's caches live with the settings file, so that a protected program folder does not
// stop the crew preview or "<<< Copier", and they move with the settings.
#include <gtest/gtest.h>

#include "livery/crew_textures.h"
#include "platform/program_settings.h"

TEST(CachesWithSettings, CrewCachesAndFilesGoInTheSettingsFilesFolder) {
  struct Case { const char* settings; const char* expected; } cases[] = {
      {"C:\\Users\\lea\\AppData\\Roaming\\Velarik\\Velarik.ini", "C:\\Users\\lea\\AppData\\Roaming\\Velarik\\PITJACK.DAT"},
      {"/home/lea/.config/velarik/Velarik.ini", "/home/lea/.config/velarik/PITJACK.DAT"},
      {"Velarik.ini", "PITJACK.DAT"},
  };
  for (const Case& c : cases) {
    const CrewCaches caches = CrewCachesWithSettings(c.settings);
    EXPECT_EQ(caches.standardCrew, c.expected) << c.settings;
    EXPECT_EQ(caches.colourPreview.substr(caches.colourPreview.size() - 12), "PITCOLOR.DAT");
    EXPECT_EQ(caches.colourPreview.substr(0, caches.colourPreview.size() - 12),
              caches.standardCrew.substr(0, caches.standardCrew.size() - 11));
  }
  EXPECT_EQ(BesideSettingsFile("D:\\V\\P.INI", "HCOCKPIT.DAT"), "D:\\V\\HCOCKPIT.DAT");
}
