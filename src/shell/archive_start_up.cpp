/*
 * Runs the menu archive's expansion behind a progress window. The host table is registered before
 * EnsureMenuArchive is called; its begin callback locks the main window and its end callback
 * unlocks it.
 */
#include "shell/archive_start_up.h"

#include <windows.h>

#include "pages/driver_menu.h"
#include "shell/app_globals.h"
#include "shell/progress_window.h"

namespace {

constexpr size_t START_UP_PIXEL_BYTES = 65536;

// Lives outside the callback because BeginRebuild returns its address.
ProgressReporter windowReporter;

// The rebuild cannot be cancelled: the main window stays disabled until it ends.
const ProgressReporter* BeginRebuild(void*, int total) {
  AppState& app = App();
  app.progressTotal = total;
  HWND progress = OpenProgressWindow();
  if (progress) {
    HideEscapeHint(progress);
    ShowProgressWindow();
  }
  if (HWND main = MainWindow()) EnableWindow(main, FALSE);
  windowReporter = ProgressWindowReporter();
  return &windowReporter;
}

void EndRebuild(void*) {
  if (HWND main = MainWindow()) {
    // Comes before the progress window closes, as Windows could otherwise activate another
    // program's window while this one is disabled.
    EnableWindow(main, TRUE);
    SetActiveWindow(main);
  }
  CloseProgressWindow();
}

const ArchiveProgressHost WINDOW_HOST{nullptr, BeginRebuild, EndRebuild};

}  // namespace

void InstallArchiveProgressWindow() { SetMenuArchiveProgressHost(&WINDOW_HOST); }

bool ExpandArchiveAtStartUp(uint8_t* work) {
  InstallArchiveProgressWindow();
  // One buffer split in two: the first 65536 bytes, then the rest.
  const ArchiveBuffers buffers{work, START_UP_PIXEL_BYTES, work + START_UP_PIXEL_BYTES,
                               IMAGE_WORK_SIZE - START_UP_PIXEL_BYTES};
  return EnsureMenuArchive(App(), buffers);
}
