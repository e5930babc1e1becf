/*
 * Moves a car set between a file and an allocated program state for the command line, turning
 * failures into readable text. Loading allocates the state, fills it with a fresh set and reads
 * the file over it; saving borrows a working folder for the duration of one save. The state
 * belongs to the caller, which releases it even after a failed load.
 */
#include "cli_carset_access.h"

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "cli_command.h"
#include "document/app_state_lifetime.h"
#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "platform/work_folder.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"

namespace {

constexpr unsigned IDS_CARSET_SAVE_FAILED_TEXT = 1047;  // "Imposible de Sauvegardé le Car Set!"

// An id without text in the string table still gives something to print, for example "error 1047".
std::string MessageOf(unsigned id) {
  const std::string_view text = StringText(id);
  return text.empty() ? "error " + std::to_string(id) : std::string(text);
}

// "cars, team 3, hardware": which stored image a save could not have.
std::string ImageName(const CarSetSaveFailure& failure) {
  const CarSetSectionLayout& layout = SectionLayout(failure.section);
  std::string name = layout.name;
  if (layout.slotCount == TEAM_COUNT) name += ", team " + std::to_string(failure.index);
  if (layout.slotCount == TYRE_SET_COUNT) name += ", set " + std::to_string(failure.index + 1);
  if (layout.hasVariant[VARIANT_SOFTWARE]) name += failure.variant == VARIANT_SOFTWARE ? ", software" : ", hardware";
  return name;
}

}  // namespace

bool CliLoadCarSet(AppState& app, const std::string& path, std::string& problem) {
  if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) {
    problem = MessageOf(1002);  // "Mémoire insufisante!"
    return false;
  }
  NewCarSet(app);
  if (!LoadCarSet(app, CliPathArgument(path))) {
    // LoadCarSet leaves its reason as a string id in the state.
    problem = MessageOf(app.pendingMessage) + " (" + path + ")";
    return false;
  }
  return true;
}

bool CliSaveCarSet(AppState& app, const std::string& path, std::string& problem) {
  // Saving over an existing file goes through a work file in the working folder, as in the editor.
  if (!CliUseRunWorkFolder(app)) {
    problem = MessageOf(IDS_CARSET_SAVE_FAILED_TEXT);
    return false;
  }
  CarSetSaveFailure failure;
  const bool saved = SaveCarSet(app, CliPathArgument(path), nullptr, nullptr, &failure) == CARSET_SAVED;
  // Removed whether or not the save succeeded, but not before it has finished with the folder.
  RemoveWorkFolder(app.workFolder);
  if (!saved) problem = MessageOf(IDS_CARSET_SAVE_FAILED_TEXT);
  if (!saved && failure.imageFailed) problem += " (image: " + ImageName(failure) + ")";
  return saved;
}

bool CliUseRunWorkFolder(AppState& app) {
  const std::string program = ProgramFilePath();
  const size_t cut = program.find_last_of('\\');
  // Keeps the final backslash: "C:\Tools\cli.exe" gives "C:\Tools\".
  const std::string programFolder = cut == std::string::npos ? std::string() : program.substr(0, cut + 1);
  std::string folder;
  // The folders are offered in order of preference.
  if (!CreateRunWorkFolderIn({programFolder, SystemTempFolder()}, LocalTimeOfDay(), folder)) return false;
  if (CopyBoundedText(app.workFolder, PATH_CAPACITY, folder)) return true;
  RemoveWorkFolder(folder);  // a folder the state cannot name is of no use
  return false;
}

void CliReleaseCarSet(AppState& app) { FreeAppState(app); }
