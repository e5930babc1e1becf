// The program's start-up, its message loop and its exit code.
#include "ui/app_main.h"

#include <commctrl.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "document/app_state_lifetime.h"
#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/run_mark.h"
#include "platform/work_files.h"
#include "platform/work_folder.h"
#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/archive_start_up.h"
#include "ui/carset_commands.h"
#include "ui/config_dialog.h"
#include "ui/crew_start_up.h"
#include "ui/info_dialogs.h"
#include "ui/main_dialog.h"
#include "ui/start_up.h"
#include "ui/undo_commands.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

constexpr int DISCLAIMER_SHOWN_ABOVE = 113;  // the settings' 114 shows the disclaimer once

HACCEL accelerators = nullptr;
std::string programFile;

void ReportOutOfMemory() { ShowError(nullptr, IDS_OUT_OF_MEMORY); }

void DestroyIcons(AppState& app) {
  if (app.appIcon) DestroyIcon(static_cast<HICON>(app.appIcon));
  if (app.documentIcon) DestroyIcon(static_cast<HICON>(app.documentIcon));
  app.appIcon = app.documentIcon = nullptr;
}

// Undoes a start-up that cannot go on, up to where it came.
bool AbandonStart(bool workFolderMade) {
  // The folder's path and the icon handles are kept in the state, so FreeAppState comes last.
  AppState& app = App();
  ReportOutOfMemory();
  if (workFolderMade) RemoveWorkFolder(app.workFolder);
  DestroyIcons(app);
  FreeAppState(app);
  return false;
}

// Loaded without LR_SHARED, so the program owns the icon and has to destroy it, which DestroyIcons
// does.
HICON LoadProgramIcon(int id) {
  return static_cast<HICON>(LoadImageW(AppInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

// Needs app.settingsPath filled in. The undo budget is widened to size_t before the
// multiplication, so the product is not computed in a narrower type: 64 megabytes become 67108864
// bytes.
void ApplySettings(AppState& app) {
  const ProgramSettings settings = ReadProgramSettings(app.settingsPath);
  CopyBoundedText(app.gameFolder, PATH_CAPACITY, settings.gameFolder);
  app.disclaimerCounter = static_cast<uint16_t>(settings.disclaimerCounter);
  app.showInfoOnOpen = static_cast<uint16_t>(settings.showInfoOnOpen);
  SetUndoBudget(DocumentHistory(), static_cast<size_t>(settings.undoBudgetMegabytes) * 1024u * 1024u);
}

void IdentifyGame(AppState& app) {
  // The two failure values are set first, so an empty game folder returns with both answers
  // defined.
  app.exeStatus = EXE_NOT_FOUND;
  app.saveStatus = SAVE_MISSING;
  if (app.gameFolder[0] == '\0') return;
  RemoveDeadRunTemporaries(app.gameFolder, GAME_FOLDER_LEVELS);  // what killed runs left half-written
  app.exeStatus = IdentifyGameExe(app.gameFolder);
  app.saveStatus = CheckSaveGameFile(app.gameFolder);
}

void OpenCommandLineCarSet(AppState& app, const std::wstring& commandLine) {
  const std::string path = CarSetPathFromCommandLine(commandLine.c_str());
  if (path.empty()) return;
  app.pendingMessage = 0;
  LoadCarSetFromShell(path);
}

// The main window cannot be resized or maximised.
void FixWindowSize(HWND window) {
  // With FALSE, GetSystemMenu gives this window's own copy of the menu, so the deletions do not
  // reach other windows.
  HMENU system = GetSystemMenu(window, FALSE);
  DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
  DrawMenuBar(window);
}

void OpenStatusPage(HWND window) {
  HWND status = CreateStatusPage(window);
  // Above the tab control, which leaves its siblings on top out of its painting.
  if (status) SetWindowPos(status, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The messages and dialogs that follow the first showing of the main window.
void RunStartUpDialogs(HWND window) {
  AppState& app = App();
  if (app.pendingMessage != 0) ShowError(window, app.pendingMessage);
  if (app.disclaimerCounter > DISCLAIMER_SHOWN_ABOVE) {
    // Lowered before the dialog runs, so it counts even when the dialog cannot be created: 114
    // passes the test and becomes 113, which no longer does.
    --app.disclaimerCounter;
    if (!RunDisclaimerDialog(window)) ShowError(window, IDS_OUT_OF_MEMORY);
  }
  if (app.gameFolder[0] == '\0' || app.exeStatus < 0) {
    if (!RunConfigurationDialog(window)) ShowError(window, IDS_OUT_OF_MEMORY);
  }
  if (app.hasInfoText && app.showInfoOnOpen != 0) {
    app.infoDialogMode = 0;
    if (!RunAboutCarSet(window)) ShowError(window, IDS_OUT_OF_MEMORY);
  }
}

// The working folder goes where the settings file went (beside the program, or the user's own
// folder when the program's folder is read-only), else to the user's folder; its name is this
// run's alone, and the folders that ended runs left behind there are removed first.
bool CreateWorkFolderOfRun(AppState& app, const std::string& programFilePath, TimeOfDay time) {
  const std::string settings = app.settingsPath;
  const size_t cut = settings.find_last_of('\\');
  const std::string settingsFolder = cut == std::string::npos ? std::string() : settings.substr(0, cut + 1);
  const size_t programCut = programFilePath.find_last_of('\\');
  const std::string programFolder =
      programCut == std::string::npos ? std::string() : programFilePath.substr(0, programCut + 1);
  std::string folder;
  if (!CreateRunWorkFolderIn({settingsFolder, programFolder, UserSettingsFolder()}, time, folder)) return false;
  // A path of PATH_CAPACITY characters leaves no room for the closing zero. The folder is removed
  // here, because the caller then abandons the start with false and app.workFolder was not filled.
  if (folder.size() >= static_cast<size_t>(PATH_CAPACITY)) {
    RemoveWorkFolder(folder);
    return false;
  }
  CopyBoundedText(app.workFolder, PATH_CAPACITY, folder);
  return true;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

bool StartVelarik(const StartOptions& options) {
  AppState& app = App();
  FreeAppState(app);  // a previous run in this process (tests) leaves nothing behind
  app = AppState{};
  programFile = options.programFilePath;
  app.instance = options.instance;
  accelerators = LoadAcceleratorsW(options.instance, MAKEINTRESOURCEW(IDA_MAIN));

  const TimeOfDay time = options.fixedTime ? options.time : LocalTimeOfDay();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (!AllocateAppState(app, options.programFilePath, time)) return AbandonStart(false);
  // ApplySettings reads the file at this path and CreateWorkFolderOfRun takes its folder from it,
  // so it is filled before both.
  CopyBoundedText(app.settingsPath, PATH_CAPACITY, SettingsPathFor(options.programFilePath));
  ApplySettings(app);

  if (!CreateWorkFolderOfRun(app, options.programFilePath, time)) return AbandonStart(false);
  app.appIcon = LoadProgramIcon(IDI_PROGRAM);
  app.documentIcon = LoadProgramIcon(IDI_DOCUMENT);
  // From here on the work folder exists, so a failed start passes true to have it removed. If one
  // icon did load, DestroyIcons frees it and skips the null one.
  if (!app.appIcon || !app.documentIcon) return AbandonStart(true);

  NewCarSet(app);
  IdentifyGame(app);
  OpenCommandLineCarSet(app, options.commandLine);

  // The common control classes have to be registered before a dialog that uses them can be
  // created.
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  HWND window = CreateMainDialog(options.instance);
  if (!window) return AbandonStart(true);
  FixWindowSize(window);
  OpenStatusPage(window);
  ShowWindow(window, options.showCommand);
  UpdateWindow(window);

  RunStartUpDialogs(window);
  if (!IsWindow(window)) return true;  // a start-up dialog's command ended the run already
  UpdateWindow(window);
  ExpandArchiveAtStartUp(app.imageWork);
  PrepareCrewTexturesAtStartUp(app.imageWork);
  return true;
}

bool OfferToMainWindow(MSG& message) {
  HWND window = MainWindow();
  if (!window) return false;
  // Accelerators come before IsDialogMessageW, which would otherwise take some of the same keys
  // for dialog navigation. A true result means the message is used up and must not be dispatched
  // again.
  if (accelerators && !IsFieldUndoKey(message) && TranslateAcceleratorW(window, accelerators, &message)) return true;
  return IsDialogMessageW(window, &message) != FALSE;
}

int RunMessageLoop() {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT, whose wParam is the exit code, and -1 for an error; testing
  // for more than 0 ends the loop in both cases.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (OfferToMainWindow(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

int StopVelarik() {
  HWND window = MainWindow();
  // The window goes before the state is freed, because page teardown, such as that of the cars
  // page, still stores into App().
  if (window && IsWindow(window)) {
    DestroyWindow(window);
  }
  FreeAppState(App());
  MSG message;
  // Takes a posted WM_QUIT off the queue, so a later message loop in this process does not end at
  // once; -1 says that none was waiting.
  if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return static_cast<int>(message.wParam);
  return -1;
}

std::string CarSetPathFromCommandLine(const wchar_t* commandLine) {
  std::wstring line = commandLine ? commandLine : L"";
  size_t first = 0, last = line.size();
  while (first < last && IsBlank(line[first])) ++first;
  while (last > first && IsBlank(line[last - 1])) --last;
  // One pair of enclosing quotes is taken off after the blanks. The length test keeps a lone quote
  // from counting as both ends; a null or blank line leaves an empty range.
  if (last - first >= 2 && line[first] == L'"' && line[last - 1] == L'"') {
    ++first;
    --last;
  }
  return PathFromWide(std::wstring_view(line).substr(first, last - first));
}

const std::string& RunningProgramFile() { return programFile; }

int RunVelarik(HINSTANCE instance, const wchar_t* commandLine, int showCommand) {
  StartOptions options;
  options.instance = instance;
  options.programFilePath = ProgramFilePath();
  options.commandLine = commandLine ? commandLine : L"";
  options.showCommand = showCommand;
  if (!StartVelarik(options)) return 1;
  return RunMessageLoop();
}
