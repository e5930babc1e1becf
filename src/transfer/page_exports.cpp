#include "transfer/page_exports.h"

#include <string>

#include "graphics/jam_names.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"

GameChangeOutcome ExportLiveryJournalled(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant,
                                         const uint8_t* image, unsigned failureMessage) {
  LiveryShape shape;
  if (!app.gameFolder || !LiveryShapeOf(graphic, index, variant, shape)) {
    GameChangeOutcome refused;
    refused.message = failureMessage;
    return refused;
  }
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
  if (!outcome.succeeded && app.pendingMessage != 0) outcome.message = app.pendingMessage;
  return outcome;
}
