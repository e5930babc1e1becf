#include "carset_file/carset_save.h"

#include "document/bounded_text.h"
#include "platform/file_system.h"
#include "platform/run_mark.h"

namespace {

constexpr char WORK_PREFIX[] = "Vel";

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

void CommitSave(AppState& app, const std::string& path) {
  app.documentVersion = CARSET_VERSION_110;
  app.documentModified = 0;
  CopyBoundedText(app.documentPath, PATH_CAPACITY, path);
  NormaliseSlotsAfterSave(app);
}

}  // namespace

CarSetSaveResult SaveCarSet(AppState& app, const std::string& path, const ProgressReporter* progress,
                            const CarSetImageSource* source, CarSetSaveFailure* failure) {
  // A path the document cannot hold would leave its SLOT_CARSET images pointing elsewhere.
  if (path.empty() || path.size() > PATH_CAPACITY - 1) return CARSET_SAVE_FAILED;
  app.progressTotal = CarSetSaveStepCount(app);
  ReportFile(progress, path.c_str(), 0);
  // The new file is written beside the target and renamed over it once complete: the target names
  // the old file or the whole new one at every moment, whatever stops the program. The old file
  // is still read while the new one is written (saving over the document's own file).
  std::string work;
  RemoveDeadRunTemporaries(FolderOf(path));  // the work files of saves that a kill cut short
  if (!MakeUniqueFile(FolderOf(path), WORK_PREFIX, work)) return CARSET_SAVE_FAILED;
  if (!WriteCarSetFile(app, work, progress, source, failure)) {
    DeleteFileAt(work);
    return CARSET_SAVE_FAILED;
  }
  if (FileExists(path)) ClearReadOnly(path);
  if (!ReplaceFileWith(work, path)) {
    DeleteFileAt(work);
    return CARSET_SAVE_NOT_REPLACED;
  }
  CommitSave(app, path);
  return CARSET_SAVED;
}
