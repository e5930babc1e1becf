#include "ui/archive_start_up.h"

#include <windows.h>

#include "livery/driver_menu.h"
#include "ui/app_globals.h"
#include "ui/progress_window.h"
#include "transfer/page_exports.h"

namespace {

constexpr size_t START_UP_PIXEL_BYTES = 65536;

ProgressReporter windowReporter;

bool windowOpened = false;  // by this rebuild, not by an operation that runs it (a save)

// The rebuild cannot be cancelled: the main window stays disabled until it ends. Inside an
// operation that shows its own progress window already (a save fetching the game's sheet), the
// rebuild runs under that operation's window and leaves it alone.
const ProgressReporter* BeginRebuild(void*, int total) {
  AppState& app = App();
  windowOpened = false;
  if (app.progressWindow && IsWindow(AsWindow(app.progressWindow))) return nullptr;
  app.progressTotal = total;
  HWND progress = OpenProgressWindow();
  windowOpened = progress != nullptr;
  if (progress) {
    HideEscapeHint(progress);
    ShowProgressWindow();
  }
  if (HWND main = MainWindow()) EnableWindow(main, FALSE);
  windowReporter = ProgressWindowReporter();
  return &windowReporter;
}

void EndRebuild(void*) {
  if (!windowOpened && App().progressWindow) return;
  if (HWND main = MainWindow()) {
    EnableWindow(main, TRUE);
    SetActiveWindow(main);
  }
  CloseProgressWindow();
  windowOpened = false;
}

const ArchiveProgressHost WINDOW_HOST{nullptr, BeginRebuild, EndRebuild};

}  // namespace

void InstallArchiveProgressWindow() { SetMenuArchiveProgressHost(&WINDOW_HOST); }

bool ExpandArchiveAtStartUp(uint8_t* work) {
  InstallArchiveProgressWindow();
  // No game folder, no archive: nothing is looked for, nothing is written (not even a journal).
  if (App().gameFolder[0] == '\0') return true;
  const ArchiveBuffers buffers{work, START_UP_PIXEL_BYTES, work + START_UP_PIXEL_BYTES,
                               IMAGE_WORK_SIZE - START_UP_PIXEL_BYTES};
  // Journalled like an export, so that `restore` can put the packed archive back.
  return ExpandArchiveJournalled(
             App().gameFolder,
             [](void* c) { return EnsureMenuArchive(App(), *static_cast<const ArchiveBuffers*>(c)); },
             const_cast<ArchiveBuffers*>(&buffers), 0)
      .succeeded;
}
