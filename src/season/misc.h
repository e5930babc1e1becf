#pragma once
// The season settings of the "Divers" page without its window, and their places in the game:
// the player-car power mode and the championship points in the executable, the opposition spread
// in the save-state file, the level names in the eight language files. The transfer's data group
// "Modification diverse" moves the whole block with ReadSeasonFromGame / WriteSeasonToGame.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/app_state.h"

constexpr uint8_t POINTS_MAXIMUM = 127;
constexpr uint16_t OPPOSITION_SPREAD_MAXIMUM = 2;
constexpr uint8_t POWER_MODE_FIXED_BYTE = 0xFF;  // the executable's byte for a fixed power
constexpr uint8_t POWER_MODE_CAR_BYTE = 0;
constexpr int LEVEL_NAME_LENGTH = LEVEL_NAME_CAPACITY - 1;  // 31 characters stored

// --- The executable: power mode and points ----------------------------------------------------

// The first power place: 0xFF reads as fixed power (0), anything else as the car's power (1).
bool ReadPowerMode(const AppState& app, uint16_t& powerDependsOnCar);
// Both power places at once, or neither.
bool WritePowerMode(const AppState& app, uint16_t powerDependsOnCar);
// The 22 bytes of places 1..22, each above 127 read as 127. `points` changes only on success.
bool ReadPoints(const AppState& app, uint8_t (&points)[POINTS_PLACES]);
bool WritePoints(const AppState& app, const uint8_t (&points)[POINTS_PLACES]);

// --- The save-state file and the language files --------------------------------------------------

// "%s\LDATA\<language>.str" (strings 250..257) applied to the game folder.
std::string LanguageFilePath(const std::string& gameFolder, int language);

// Fills `season`'s spread and level names from the game; never fails. The spread is 1 when the
// save-state file is missing, damaged or unreadable, and read bytes above 2 give 2; a language
// file that is missing or has no level-name entry gives that language's default name.
void ReadSpreadAndNames(const AppState& app, SeasonSettings& season);

// What WriteSpreadAndNames managed to write, for those who want to know (the page does not).
struct SpreadAndNamesReport {
  bool spreadWritten = false;
  bool nameWritten[LANGUAGE_COUNT] = {};
};
// Writes the spread (only into a sound save-state file; the byte and its checksum trailer in one
// patch) and each level name (each language file rewritten through a work file beside it, the old
// file kept with ".old" appended; a missing or short file is passed over). A failure for one file
// does not stop the others and never leaves a file half-written; false when any file that was not
// passed over could not be written (the report says which).
bool WriteSpreadAndNames(const AppState& app, const SeasonSettings& season, SpreadAndNamesReport* report = nullptr);
// One language file's level name; false when the file was passed over or could not be replaced
// (it is then as it was).
bool WriteLevelNameFile(const std::string& path, std::string_view name);
// One language file's level name, cut to 31 characters; false when it is missing or too short.
bool ReadLevelNameFile(const std::string& path, std::string& name);

// --- The whole block --------------------------------------------------------------------------

// Power mode, spread and names, points into `season`: fails (with `season` unchanged) when the
// power mode or the points cannot be read.
bool ReadSeasonFromGame(const AppState& app, SeasonSettings& season);
// Power mode (failure stops), spread and names, points (a failure of either fails).
bool WriteSeasonToGame(const AppState& app, const SeasonSettings& season);
// The same on the car set's own block.
bool ImportSeasonSettings(AppState& app);
bool ExportSeasonSettings(const AppState& app);

// --- The page's own edits -----------------------------------------------------------------------

enum PointsPreset { POINTS_PRESET_F1 = 0, POINTS_PRESET_CART = 1, POINTS_PRESET_ALL = 2 };
void ApplyPointsPreset(SeasonSettings& season, PointsPreset preset);

// A points edit's text as the value stored: an unsigned decimal number, 127 when above 127; an
// empty or non-numeric text gives 0.
uint8_t PointsFromText(std::string_view text);

// A level-name edit's text (Windows-1252) as stored: at most 31 characters.
std::string LevelNameFromText(std::string_view text);

// The year list's item data for the program's own name.
constexpr int LEVEL_NAMES_PROGRAM = 10000;
constexpr int LEVEL_NAMES_FIRST_YEAR = 1940;
constexpr int LEVEL_NAMES_LAST_YEAR = 2020;
// All eight names from the default-name formats filled with the year, or for LEVEL_NAMES_PROGRAM
// with the first seven characters of the program's name ("Velarik").
void LevelNameTextFromYear(SeasonSettings& season, int value);
