#pragma once
// What the program keeps between runs in its settings file, and where that file and the working
// folder are. Plain values in and out: the shell copies them into AppState.
#include <string>

#include "platform/file_system.h"

// The working folder's name: eight lower-case hexadecimal digits of
// second * 2^24 + hundredths * 2^16 + hour * 2^8 + minute (08:30:15.42 gives "0f2a081e").
std::string WorkFolderName(TimeOfDay time);

// From the program file's full path ("C:\Jeux\Velarik\P.EXE"): the working folder beside it
// ("C:\Jeux\Velarik\0f2a081e") and the settings file beside it ("C:\Jeux\Velarik\P.INI").
void BuildPaths(const std::string& programFilePath, TimeOfDay time, std::string& workFolder,
                std::string& settingsPath);

// A folder takes new files when a unique file can be made (and removed again) in it: the same test
// a writer will face, since every file is written through a temporary file beside it.
bool FolderTakesNewFiles(const std::string& folder);

// Where the settings file really goes: beside the program (as BuildPaths names it) when the
// program's folder takes new files; otherwise the same name in the user's own settings folder
// (UserSettingsFolder: %APPDATA%\Velarik on Windows, ~/.config/velarik elsewhere), which starts
// as a copy of the file beside the program when there is one. When even that folder cannot be
// made, the path beside the program is kept: reading it still works and failed writes are ignored.
std::string SettingsPathFor(const std::string& programFilePath);
// The same decision with the per-user folder given (for tests and for hosts without one).
std::string SettingsPathFor(const std::string& programFilePath, const std::string& userFolder);

struct ProgramSettings {
  std::string gameFolder;       // "Configuration" / "ZRVRép"; empty when "%$" or missing
  int disclaimerCounter = 114;  // "Configuration" / "Disclaimer"; below 113 reads as 114
  int showInfoOnOpen = 1;       // "Configuration" / "CarSetInfo"
  // "Configuration" / "AnnulationMo": the memory the undo history may hold, in megabytes
  // (1..4095); anything else reads as 64.
  int undoBudgetMegabytes = 64;
  int ditherConversions = 0;    // "Configuration" / "Tramage": 1 when conversions to Software dither
};

// A file kept with the settings (caches, the crew mask folder): `name` in the settings file's own
// folder, so that it moves with the settings wherever they went.
std::string BesideSettingsFile(const std::string& settingsPath, const std::string& name);

// Never fails: a missing, unreadable or garbled settings file gives the defaults.
ProgramSettings ReadProgramSettings(const std::string& settingsPath);

// Writes "Configuration" / "Disclaimer" as a decimal number.
bool WriteDisclaimerCounter(const std::string& settingsPath, int counter);
// Writes "Configuration" / "Tramage" (1 or 0).
bool WriteDitherSetting(const std::string& settingsPath, bool dither);
// Writes "Configuration" / "ZRVRép".
bool WriteGameFolder(const std::string& settingsPath, const std::string& gameFolder);

// The folder a file dialog used last ("Directorys" / the dialog's title, at most 63 characters of
// it), with its trailing backslash; empty when the key is missing or holds "%$".
std::string ReadDialogFolder(const std::string& settingsPath, const std::string& dialogTitle);
bool WriteDialogFolder(const std::string& settingsPath, const std::string& dialogTitle,
                       const std::string& folder);
