/*
 * Allocates and releases the heap blocks that AppState points to, and fills in the two paths that
 * are built at start-up. Allocation stops at the first failure and leaves the earlier blocks in
 * place, so the same AppState goes to FreeAppState after a failure too. A file-wide countdown can
 * make one chosen allocation fail.
 */
#include "document/app_state_lifetime.h"

#include <cstdint>
#include <new>

#include "document/bounded_text.h"
#include "platform/program_settings.h"

namespace {

int allocationsUntilFailure = 0;  // 0 = no failure planned

bool AllocationAllowed() {
  if (allocationsUntilFailure == 0) return true;
  // The countdown comes to rest at 0, which stands for no failure. With 2 set, the next call
  // leaves 1 and succeeds, the one after leaves 0 and fails, and later calls succeed again.
  return --allocationsUntilFailure != 0;
}

// Zero-filled array of `count` elements, or null when the allocation fails.
template <typename T>
bool AllocateBlock(T*& block, size_t count) {
  block = AllocationAllowed() ? new (std::nothrow) T[count]() : nullptr;
  return block != nullptr;
}

template <typename T>
void FreeBlock(T*& block) {
  delete[] block;
  block = nullptr;
}

bool FillPaths(AppState& app, const std::string& programFilePath, TimeOfDay time) {
  std::string workFolder, settingsPath;
  BuildPaths(programFilePath, time, workFolder, settingsPath);
  bool fitted = CopyBoundedText(app.workFolder, PATH_CAPACITY, workFolder);
  // The copy stands before `fitted` so that the settings path is written even when the working
  // folder was cut.
  return CopyBoundedText(app.settingsPath, PATH_CAPACITY, settingsPath) && fitted;
}

}  // namespace

bool AllocateAppState(AppState& app, const std::string& programFilePath, TimeOfDay time) {
  if (!AllocateBlock(app.workFolder, PATH_CAPACITY)) return false;
  if (!AllocateBlock(app.settingsPath, PATH_CAPACITY)) return false;
  if (!FillPaths(app, programFilePath, time)) return false;
  return AllocateBlock(app.gameFolder, PATH_CAPACITY) &&
         AllocateBlock(app.documentPath, PATH_CAPACITY) &&
         AllocateBlock(app.infoText, INFO_TEXT_CAPACITY) &&
         AllocateBlock(app.imageWork, IMAGE_WORK_SIZE) &&
         AllocateBlock(app.helmetImages, HELMET_IMAGES_SIZE) &&
         AllocateBlock(app.teams, TEAM_RECORD_COUNT) &&
         AllocateBlock(app.tyres, TYRE_SET_COUNT) &&
         AllocateBlock(app.pitStands, PIT_STAND_COUNT) &&
         AllocateBlock(app.season, 1);
}

void FreeAppState(AppState& app) {
  FreeBlock(app.workFolder);
  FreeBlock(app.settingsPath);
  FreeBlock(app.gameFolder);
  FreeBlock(app.documentPath);
  FreeBlock(app.infoText);
  FreeBlock(app.imageWork);
  FreeBlock(app.helmetImages);
  FreeBlock(app.teams);
  FreeBlock(app.tyres);
  FreeBlock(app.pitStands);
  FreeBlock(app.season);
}

void SetAllocationFailureForTesting(int allocation) {
  allocationsUntilFailure = allocation > 0 ? allocation : 0;
}
