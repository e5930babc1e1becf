#include "document/carset_save.h"

#include "document/bounded_text.h"
#include "platform/file_system.h"
#include "platform/work_files.h"

namespace {

constexpr char BACKUP_PREFIX[] = "Vel";

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

// Puts the complete work file in place of `target` without ever leaving the old file lost: the old
// file is first renamed aside in its own folder, the new one moved (or copied) in, and the old one
// renamed back if that fails. Only then is the old one deleted.
bool ReplaceWithWorkFile(const std::string& work, const std::string& target) {
  ClearReadOnly(target);
  std::string aside;
  if (!MakeUniqueFile(FolderOf(target), BACKUP_PREFIX, aside)) return false;
  DeleteFileAt(aside);  // only its unique name was wanted
  if (!RenameFileTo(target, aside)) return false;
  if (!MoveOrCopyFile(work, target)) {
    DeleteFileAt(target);  // what a failed copy may have left
    RenameFileTo(aside, target);
    return false;
  }
  DeleteFileAt(aside);
  return true;
}

void CommitSave(AppState& app, const std::string& path) {
  app.documentVersion = CARSET_VERSION_110;
  app.documentModified = 0;
  CopyBoundedText(app.documentPath, PATH_CAPACITY, path);
  NormaliseSlotsAfterSave(app);
}

}  // namespace

CarSetSaveResult SaveCarSet(AppState& app, const std::string& path, const ProgressReporter* progress,
                            const CarSetImageSource* source) {
  // A path the document cannot hold would leave its SLOT_CARSET images pointing elsewhere.
  if (path.empty() || path.size() > PATH_CAPACITY - 1) return CARSET_SAVE_FAILED;
  app.progressTotal = CarSetSaveStepCount(app);
  ReportFile(progress, path.c_str(), 0);
  if (!FileExists(path)) {
    if (!WriteCarSetFile(app, path, progress, source)) {
      DeleteFileAt(path);
      return CARSET_SAVE_FAILED;
    }
    CommitSave(app, path);
    return CARSET_SAVED;
  }
  std::string work;
  if (!MakeWorkFileName(app.workFolder, work)) return CARSET_SAVE_FAILED;
  if (!WriteCarSetFile(app, work, progress, source)) {
    DeleteFileAt(work);
    return CARSET_SAVE_FAILED;
  }
  if (!ReplaceWithWorkFile(work, path)) {
    DeleteFileAt(work);
    return CARSET_SAVE_NOT_REPLACED;
  }
  CommitSave(app, path);
  return CARSET_SAVED;
}
