/*
 * Decides where the settings file and the working folder lie, and reads and writes the single
 * settings. The location comes first: SettingsPathFor probes the program's folder, may fall back
 * to the user's, and gives the path that the readers and writers take. Values then pass through
 * the profile functions of settings_file.h, under section and key names from the string table, and
 * ReadProgramSettings corrects the counter, the undo budget and the dither flag when they are out
 * of range.
 */
#include "platform/program_settings.h"

#include <cstdint>
#include <cstdio>

#include "platform/settings_file.h"
#include "resources/ids_graphics.h"
#include "resources/ids_platform.h"
#include "resources/ids_undo.h"
#include "resources/string_table.h"

namespace {

constexpr int UNDO_BUDGET_DEFAULT_MEGABYTES = 64;
constexpr int UNDO_BUDGET_MOST_MEGABYTES = 4095;  // within a 32-bit size
constexpr int DISCLAIMER_DEFAULT = 114;
constexpr int DISCLAIMER_LOWEST = 113;  // 113 means "already shown"; anything below restarts at 114
constexpr int SHOW_INFO_DEFAULT = 1;
constexpr size_t DIALOG_KEY_CAPACITY = 63;

// The program path up to and including its last backslash (empty when it has none).
std::string ProgramFolderOf(const std::string& programFilePath) {
  const size_t cut = programFilePath.find_last_of('\\');
  return cut == std::string::npos ? std::string() : programFilePath.substr(0, cut + 1);
}

// The folder is cut off before the dot is looked for, so a dot in a folder name is not taken for
// an extension: "C:\My.Dir\P" gives "P.INI".
std::string SettingsFileName(const std::string& programFilePath) {
  std::string name = programFilePath.substr(ProgramFolderOf(programFilePath).size());
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".INI";
}

// The no-value text is also passed as the default, so a missing key and a key that holds this text
// both come back empty.
std::string TextKey(const std::string& settingsPath, unsigned section, const std::string& key) {
  const std::string noValue = AnsiString(IDS_SETTINGS_NO_VALUE);
  const std::string value = ReadProfileString(settingsPath, AnsiString(section), key, noValue);
  return value == noValue ? std::string() : value;
}

// Reading and writing must cut the title alike, or a folder saved under a long title would not be
// found again.
std::string DialogKey(const std::string& dialogTitle) { return dialogTitle.substr(0, DIALOG_KEY_CAPACITY); }

}  // namespace

bool FolderTakesNewFiles(const std::string& folder) {
  std::string probe;
  // A program path without a backslash gives an empty folder, which here means the current one.
  if (!MakeUniqueFile(folder.empty() ? "." : folder, "vlk", probe)) return false;
  DeleteFileAt(probe);
  return true;
}

// The masks keep each part within its own byte, so that it cannot spill into its neighbour, and
// the padding keeps the name at eight digits when the seconds are below 16.
std::string WorkFolderName(TimeOfDay time) {
  const uint32_t value = (static_cast<uint32_t>(time.second & 0xFF) << 24) |
                         (static_cast<uint32_t>(time.hundredths & 0xFF) << 16) |
                         (static_cast<uint32_t>(time.hour & 0xFF) << 8) |
                         static_cast<uint32_t>(time.minute & 0xFF);
  char name[16];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(value));
  return name;
}

void BuildPaths(const std::string& programFilePath, TimeOfDay time, std::string& workFolder,
                std::string& settingsPath) {
  const std::string folder = ProgramFolderOf(programFilePath);
  workFolder = folder + WorkFolderName(time);
  settingsPath = folder + SettingsFileName(programFilePath);
}

std::string SettingsPathFor(const std::string& programFilePath) {
  // The user's folder is looked up (and made) only when the program's own folder will not do.
  const std::string folder = ProgramFolderOf(programFilePath);
  if (FolderTakesNewFiles(folder)) return folder + SettingsFileName(programFilePath);
  return SettingsPathFor(programFilePath, UserSettingsFolder());
}

std::string SettingsPathFor(const std::string& programFilePath, const std::string& userFolder) {
  const std::string folder = ProgramFolderOf(programFilePath);
  const std::string beside = folder + SettingsFileName(programFilePath);
  if (FolderTakesNewFiles(folder) || userFolder.empty() || !FolderTakesNewFiles(userFolder)) return beside;
  std::string own = userFolder;
  // Either kind of slash may already end the given folder.
  if (own.back() != '\\' && own.back() != '/') own += '\\';
  own += SettingsFileName(programFilePath);
  // The first run from a read-only folder keeps what the file beside the program says.
  if (!FileExists(own) && FileExists(beside)) CopyFileOver(beside, own);
  // Returned whether or not the copy worked; with no file there, reads give the defaults.
  return own;
}

// Both kinds of slash are looked for, since the user's folder may end with either; a settings path
// without a folder gives just `name`.
std::string BesideSettingsFile(const std::string& settingsPath, const std::string& name) {
  const size_t cut = settingsPath.find_last_of("\\/");
  return (cut == std::string::npos ? std::string() : settingsPath.substr(0, cut + 1)) + name;
}

ProgramSettings ReadProgramSettings(const std::string& settingsPath) {
  const std::string configuration = AnsiString(IDS_SETTINGS_CONFIGURATION);
  ProgramSettings settings;
  settings.gameFolder =
      TextKey(settingsPath, IDS_SETTINGS_CONFIGURATION, AnsiString(IDS_SETTINGS_KEY_GAME_FOLDER));
  settings.disclaimerCounter = ReadProfileInt(settingsPath, configuration,
                                              AnsiString(IDS_SETTINGS_KEY_DISCLAIMER), DISCLAIMER_DEFAULT);
  if (settings.disclaimerCounter < DISCLAIMER_LOWEST) settings.disclaimerCounter = DISCLAIMER_DEFAULT;
  settings.showInfoOnOpen = ReadProfileInt(settingsPath, configuration,
                                           AnsiString(IDS_SETTINGS_KEY_CARSET_INFO), SHOW_INFO_DEFAULT);
  const int budget = ReadProfileInt(settingsPath, configuration, AnsiString(IDS_SETTINGS_KEY_UNDO_BUDGET),
                                    UNDO_BUDGET_DEFAULT_MEGABYTES);
  // Out of range, the initial value in ProgramSettings stands, so it has to agree with
  // UNDO_BUDGET_DEFAULT_MEGABYTES.
  if (budget >= 1 && budget <= UNDO_BUDGET_MOST_MEGABYTES) settings.undoBudgetMegabytes = budget;
  // Exactly 1 turns dithering on; 2 or -1 reads as 0.
  settings.ditherConversions =
      ReadProfileInt(settingsPath, configuration, AnsiString(IDS_SETTINGS_KEY_DITHER), 0) == 1 ? 1 : 0;
  return settings;
}

// The counter is not checked here: a value below 113 is written as given and reads back as 114.
bool WriteDisclaimerCounter(const std::string& settingsPath, int counter) {
  return WriteProfileString(settingsPath, AnsiString(IDS_SETTINGS_CONFIGURATION),
                            AnsiString(IDS_SETTINGS_KEY_DISCLAIMER), std::to_string(counter));
}

bool WriteDitherSetting(const std::string& settingsPath, bool dither) {
  return WriteProfileString(settingsPath, AnsiString(IDS_SETTINGS_CONFIGURATION),
                            AnsiString(IDS_SETTINGS_KEY_DITHER), dither ? "1" : "0");
}

bool WriteGameFolder(const std::string& settingsPath, const std::string& gameFolder) {
  return WriteProfileString(settingsPath, AnsiString(IDS_SETTINGS_CONFIGURATION),
                            AnsiString(IDS_SETTINGS_KEY_GAME_FOLDER), gameFolder);
}

std::string ReadDialogFolder(const std::string& settingsPath, const std::string& dialogTitle) {
  return TextKey(settingsPath, IDS_SETTINGS_DIRECTORIES, DialogKey(dialogTitle));
}

// No trailing backslash is added here or in ReadDialogFolder, so the folder must arrive with it.
bool WriteDialogFolder(const std::string& settingsPath, const std::string& dialogTitle,
                       const std::string& folder) {
  return WriteProfileString(settingsPath, AnsiString(IDS_SETTINGS_DIRECTORIES), DialogKey(dialogTitle),
                            folder);
}
