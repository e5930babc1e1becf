/*
 * Runs writes to the game as journalled changes. Where the files a write may touch are known
 * beforehand, they are worked out first and handed over with the writer. A writer is a function
 * with a context pointer; its arguments travel in a local struct that has to stay alive until the
 * run returns. A GameWriter answers true or false, while a MessageWriter answers 0 or the message
 * to show, which SaidWriter keeps for the outcome. The archive and crew functions first look
 * whether there is anything to change, and open no journal if not.
 */
#include "transfer/page_exports.h"

#include <string>
#include <vector>

#include "graphics/jam_names.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"
#include "platform/file_system.h"
#include "resources/string_table.h"
#include "transfer/export_footprint.h"
#include "transfer/transfer_options.h"

namespace {

constexpr unsigned IDS_BACKUP_SUFFIX = 147;  // ".old"

// A MessageWriter behind the GameWriter the journalled change runs: its message is kept.
struct SaidWriter {
  // The message stays 0 until the writer has run and found a problem, so 0 after a failure means
  // that the failure came from elsewhere.
  MessageWriter write;
  void* context;
  unsigned message = 0;
};

// Turns the writer's answer round: message 0 is success for a MessageWriter, true is success for a
// GameWriter.
bool RunSaidWriter(void* c) {
  SaidWriter& w = *static_cast<SaidWriter*>(c);
  w.message = w.write(w.context);
  return w.message == 0;
}

// The writer's message replaces the general one only after a failure, and only if the outcome has
// no detail: a detail belongs to the message already there, and would not fit another.
GameChangeOutcome WithWritersMessage(GameChangeOutcome outcome, const SaidWriter& writer) {
  if (!outcome.succeeded && writer.message != 0 && outcome.messageDetail.empty()) outcome.message = writer.message;
  return outcome;
}

// Driver menus and rain tyres are matched by kind and index alone, whatever variant the caller
// passes. With no match the result is null, and ExportItemJournalled refuses the export.
const TransferBox* ItemBox(TransferKind kind, int index, GraphicsVariant variant) {
  const bool single = kind == TK_DRIVER_MENU || kind == TK_RAIN_TYRE;
  for (const TransferBox& box : TransferBoxes())
    if (box.kind == kind && box.index == index && (single || box.variant == variant)) return &box;
  return nullptr;
}

}  // namespace

GameChangeOutcome ExportItemJournalled(AppState& app, TransferKind kind, int index, GraphicsVariant variant,
                                       MessageWriter write, void* context, unsigned failureMessage) {
  const TransferBox* box = ItemBox(kind, index, variant);
  if (!app.gameFolder || !box) {
    GameChangeOutcome refused;
    refused.message = failureMessage;
    return refused;
  }
  // All options off but this item's, so that the footprint covers the files of this item and not
  // those of a whole export.
  std::vector<uint8_t> options(TRANSFER_OPTIONS_SIZE, 0);
  options[box->box] = 1;
  SaidWriter writer{write, context};
  // The writer goes to WithWritersMessage by reference, so its message is read after the run has
  // set it.
  return WithWritersMessage(RunJournalledGameChangeAt(app.gameFolder, GraphicItemFootprint(app, options.data()),
                                                      RunSaidWriter, &writer, failureMessage),
                            writer);
}

GameChangeOutcome PatchGameJournalled(AppState& app, MessageWriter write, void* context, unsigned failureMessage) {
  SaidWriter writer{write, context};
  // A std::string may not be built from a null pointer, so a missing game folder is passed on as
  // an empty path.
  return WithWritersMessage(
      RunJournalledGameChange(app.gameFolder ? app.gameFolder : "", RunSaidWriter, &writer, failureMessage), writer);
}

GameChangeOutcome ExportLiveryJournalled(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant,
                                         const uint8_t* image, unsigned failureMessage) {
  LiveryShape shape;
  // The shape is looked up for its jamId, which names the one file the journal is told about. A
  // graphic without a shape is refused before anything is written.
  if (!app.gameFolder || !LiveryShapeOf(graphic, index, variant, shape)) {
    GameChangeOutcome refused;
    refused.message = failureMessage;
    return refused;
  }
  // The lambda below captures nothing and gets all it needs through its void pointer. The image is
  // not copied, so it must stay valid during the call.
  struct Export {
    const AppState* app;
    SlotGraphic graphic;
    int index;
    GraphicsVariant variant;
    const uint8_t* image;
  } job{&app, graphic, index, variant, image};
  return RunJournalledGameChange(
      app.gameFolder,
      [](void* c) {
        const Export& e = *static_cast<Export*>(c);
        return ExportLiveryToGame(*e.app, e.graphic, e.index, e.variant, e.image);
      },
      &job, failureMessage, {JamPath(app.gameFolder, shape.jamId, variant)});
}

GameChangeOutcome WritePitOrderJournalled(AppState& app, unsigned failureMessage) {
  // An order the table cannot hold is refused before anything: its own message, no journal.
  app.pendingMessage = 0;
  GameChangeOutcome outcome = RunJournalledGameChange(
      app.gameFolder ? app.gameFolder : "", [](void* c) { return WritePitOrder(*static_cast<AppState*>(c)); }, &app,
      failureMessage);
  // The pending message was cleared before the run, so one found here was set during it and says
  // more than failureMessage.
  if (!outcome.succeeded && app.pendingMessage != 0) outcome.message = app.pendingMessage;
  return outcome;
}

GameChangeOutcome ExpandArchiveJournalled(const std::string& gameFolder, GameWriter expand, void* context,
                                          unsigned failureMessage) {
  const std::string archive = MenuArchivePath(gameFolder);
  ArchiveDirectory directory;
  // Only a directory that was read and counts no packed team entry ends here. An archive whose
  // directory cannot be read goes on to the run, and the writer decides.
  if (ReadArchiveDirectoryAt(archive, directory) && SummariseArchive(directory).teamPacked == 0) {
    GameChangeOutcome nothing;  // expanded already: no write, no journal
    nothing.succeeded = true;
    return nothing;
  }
  return RunJournalledGameChange(gameFolder, expand, context, failureMessage,
                                 {archive, MenuArchiveBackupPath(gameFolder), MenuArchiveRebuiltPath(archive)});
}

GameChangeOutcome PrepareCrewTexturesJournalled(const std::string& gameFolder, const CrewCaches& caches, uint8_t* work,
                                                const CrewPreparationWindow* window, CrewPreparationResult* result,
                                                unsigned failureMessage) {
  struct Preparation {
    const std::string* gameFolder;
    const CrewCaches* caches;
    uint8_t* work;
    const CrewPreparationWindow* window;
    CrewPreparationResult* result;
  } job{&gameFolder, &caches, work, window, result};
  GameWriter prepare = [](void* c) {
    const Preparation& p = *static_cast<Preparation*>(c);
    return UpdateCrewTextures(*p.gameFolder, *p.caches, p.work, p.window, p.result);
  };
  std::vector<std::string> files;
  // Two paths for each unprepared texture, the file and its ".old" copy, so three textures list
  // six. Textures in another state are not listed.
  for (const CrewTextureStatus& status : ScanCrewTextures(gameFolder))
    if (status.state == CREW_TEXTURE_UNPREPARED) {
      files.push_back(status.path);
      files.push_back(status.path + AnsiString(IDS_BACKUP_SUFFIX));
    }
  if (files.empty()) {  // nothing to prepare: UpdateCrewTextures touches nothing of the game
    GameChangeOutcome nothing;
    // The call is still made without a journal, since its answer decides the outcome.
    nothing.succeeded = prepare(&job);
    nothing.message = nothing.succeeded ? 0 : failureMessage;
    return nothing;
  }
  return RunJournalledGameChange(gameFolder, prepare, &job, failureMessage, files);
}

GameChangeOutcome RestoreCrewTexturesJournalled(const std::string& gameFolder, const CrewCaches& caches,
                                                std::vector<int>* restored, unsigned failureMessage) {
  struct PutBack {
    const std::string* gameFolder;
    const CrewCaches* caches;
    std::vector<int>* restored;
  } job{&gameFolder, &caches, restored};
  GameWriter putBack = [](void* c) {
    const PutBack& p = *static_cast<PutBack*>(c);
    // The list is emptied at the start of each attempt, so a second run does not add to what the
    // first one left. The caller may pass null when it does not want the list.
    if (p.restored) p.restored->clear();  // a rolled-back attempt restored nothing
    return RestoreCrewTextures(*p.gameFolder, *p.caches, p.restored);
  };
  std::vector<std::string> files;
  // The ".old" copies are listed beside the textures because putting them back concerns both
  // files.
  for (int id : CrewTexturesWithOldCopies(gameFolder)) {
    const std::string path = JamPath(gameFolder, id, VARIANT_SOFTWARE);
    files.push_back(path);
    files.push_back(path + AnsiString(IDS_BACKUP_SUFFIX));
  }
  if (files.empty()) {  // no ".old" copy: only the caches go, nothing of the game is touched
    GameChangeOutcome nothing;
    nothing.succeeded = putBack(&job);
    nothing.message = nothing.succeeded ? 0 : failureMessage;
    return nothing;
  }
  GameChangeOutcome outcome = RunJournalledGameChange(gameFolder, putBack, &job, failureMessage, files);
  // After a rollback the textures are as they were before, so the ids gathered on the way must not
  // be reported as restored. If the failure was not rolled back, the list is kept.
  if (!outcome.succeeded && outcome.rolledBack && restored) restored->clear();
  return outcome;
}

GameChangeOutcome WriteSeasonJournalled(AppState& app, GameWriter write, void* context, unsigned failureMessage) {
  // Only the season group is switched on, so the footprint leaves out the files of the other
  // groups.
  std::vector<uint8_t> options(TRANSFER_OPTIONS_SIZE, 0);
  options[DATA_GROUP_SEASON] = 1;
  return RunJournalledGameChangeAt(app.gameFolder ? app.gameFolder : "", ExportFootprint(app, options.data()), write,
                                   context, failureMessage);
}
