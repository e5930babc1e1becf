// velarik-cli's helmets and tyres: the image kinds `helmet N`, `helmets`, `tyre N` and `rain N` of
// the `game get|put` and `carset get|put|convert` family, and `tyres names CARSET.ZRV`. Each kind
// does what the helmets or tyres page does with the same buttons.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_carset_access.h"
#include "cli_command.h"
#include "cli_image_kinds.h"
#include "json_writer.h"
#include "livery/helmets.h"
#include "livery/tyres.h"
#include "resources/ids_graphics.h"
#include "text/text_encoding.h"

namespace {

// The family gives the file in the program's path form already.
const std::string& FileOf(const CliImageCall& call) { return call.file; }

// Records why a handler failed and returns false, so a handler can end with `return Fail(...)`.
// CallFailed in cli_image.cpp reads both fields back; with message 0 it prints the detail alone.
bool Fail(CliImageCall& call, unsigned message, const std::string& detail = {}) {
  call.message = message;
  call.detail = detail;
  return false;
}

// Turns the helmet and tyre functions' result, a string number with 0 for success, into a
// handler's bool. The detail is stored only on failure.
bool Done(CliImageCall& call, unsigned message, const std::string& detail = {}) {
  return message == 0 || Fail(call, message, detail);
}

// --- helmet N --------------------------------------------------------------------------------------

// "Importer" of helmet N, then "Enregistrer sous...".
bool HelmetGameGet(CliImageCall& call) {
  // A nonzero result ends the call here, so the save never runs after a failed import.
  if (const unsigned m = ImportHelmet(call.app, call.variant, call.number)) return Fail(call, m);
  return Done(call, SaveHelmetBitmap(call.app, call.variant, call.number, FileOf(call)), call.file);
}

// "Charger" of helmet N, then "Exporter": only that helmet changes in the game's file.
bool HelmetGamePut(CliImageCall& call) {
  if (const unsigned m = LoadHelmetBitmap(call.app, call.variant, call.number, FileOf(call))) return Fail(call, m, call.file);
  return Done(call, ExportHelmet(call.app, call.variant, call.number));
}

// The presence flag is kept per variant for the whole sheet, so when it is false every helmet
// number is refused.
bool HelmetCarSetGet(CliImageCall& call) {
  if (!call.app.helmetsPresent[call.variant]) return Fail(call, IDS_BITMAP_SAVE_FAILED, "the car set holds no such helmet sheet");
  return Done(call, SaveHelmetBitmap(call.app, call.variant, call.number, FileOf(call)), call.file);
}

// Changes only the car set in memory. RunCarSetChange writes the output file once this returns
// true, and a failure leaves it unwritten.
bool HelmetCarSetPut(CliImageCall& call) {
  return Done(call, LoadHelmetBitmap(call.app, call.variant, call.number, FileOf(call)), call.file);
}

// --- helmets (the whole sheet) -------------------------------------------------------------------

bool SheetGameGet(CliImageCall& call) {
  if (const unsigned m = ImportHelmetSheet(call.app, call.variant, HELMET_PARTS_BOTH)) return Fail(call, m);
  return Done(call, SaveHelmetSheetFile(call.app, call.variant, HELMET_OPTION_ALL, FileOf(call)), call.file);
}

// "Charger" (a sheet, one part, or a JAM file), then "Exporter" of what was loaded.
bool SheetGamePut(CliImageCall& call) {
  HelmetLoadResult loaded = HELMET_LOADED_NOTHING;
  if (const unsigned m = LoadHelmetSheetFile(call.app, call.variant, FileOf(call), &loaded)) return Fail(call, m, call.file);
  // Only the full-sheet result is translated. The others are cast straight to a parts value, so
  // the numbers of HelmetLoadResult and the HELMET_PARTS_ constants must stay in step.
  const int parts = loaded == HELMET_LOADED_SHEET ? HELMET_PARTS_BOTH : static_cast<int>(loaded);
  return Done(call, ExportHelmetSheet(call.app, call.variant, parts));
}

bool SheetCarSetGet(CliImageCall& call) {
  if (!call.app.helmetsPresent[call.variant]) return Fail(call, IDS_BITMAP_SAVE_FAILED, "the car set holds no such helmet sheet");
  return Done(call, SaveHelmetSheetFile(call.app, call.variant, HELMET_OPTION_ALL, FileOf(call)), call.file);
}

// No export follows, so unlike SheetGamePut it does not ask which part the file held.
bool SheetCarSetPut(CliImageCall& call) { return Done(call, LoadHelmetSheetFile(call.app, call.variant, FileOf(call)), call.file); }

// "Générer": the call's variant made from the other sheet.
bool SheetCarSetConvert(CliImageCall& call) { return Done(call, GenerateHelmetSheet(call.app, call.variant)); }

// --- tyre N and rain N ----------------------------------------------------------------------------

TyreGraphic TyreOf(const CliImageCall& call) {
  // Anything but software gives the hardware texture. The rain picture is not chosen here; its
  // handlers name it themselves.
  return call.variant == VARIANT_SOFTWARE ? TYRE_SOFTWARE_TEXTURE : TYRE_HARDWARE_TEXTURE;
}

bool GraphicGameGet(CliImageCall& call, TyreGraphic graphic) {
  std::vector<uint8_t> image(TyreGraphicSize(graphic));
  // This reader returns a bool, not a string number, so the message is picked here: the JAM one
  // for the software texture, the bitmap one for the others.
  if (!ReadTyreGraphicFromGame(call.app.gameFolder, call.number, graphic, image.data()))
    return Fail(call, graphic == TYRE_SOFTWARE_TEXTURE ? IDS_JAM_IMPORT_FAILED : IDS_BITMAP_OPEN_FAILED);
  return Done(call, SaveTyreGraphicFile(call.number, graphic, TYRE_HALVES_BOTH, image.data(), FileOf(call)), call.file);
}

// "Charger" into an empty picture (a half-size file fills the top half), then "Exporter" of both halves.
bool GraphicGamePut(CliImageCall& call, TyreGraphic graphic) {
  // The vector starts zero-filled, which is the empty picture that a half-size file is loaded
  // into.
  std::vector<uint8_t> image(TyreGraphicSize(graphic));
  // The last argument is false because nothing was fetched into the buffer first; GraphicCarSetPut
  // passes hasImage in that place.
  if (const unsigned m = LoadTyreGraphicFile(call.app, call.number, graphic, TYRE_HALVES_BOTH, FileOf(call), image.data(), false))
    return Fail(call, m, call.file);
  return Done(call, ExportTyreGraphic(call.app, call.number, graphic, TYRE_HALVES_BOTH, image.data()));
}

bool GraphicCarSetGet(CliImageCall& call, TyreGraphic graphic) {
  std::vector<uint8_t> image(TyreGraphicSize(graphic));
  bool hasImage = false;
  // Two outcomes are kept apart: a false return means the picture could not be read, while success
  // with hasImage still false means there is none.
  if (!FetchTyreGraphic(call.app, call.number, graphic, QuietFetchOptions(call.app), image.data(), hasImage))
    return Fail(call, IDS_BITMAP_OPEN_FAILED, "the car set's picture cannot be read");
  if (!hasImage) return Fail(call, IDS_BITMAP_SAVE_FAILED, "the car set holds no such picture");
  return Done(call, SaveTyreGraphicFile(call.number, graphic, TYRE_HALVES_BOTH, image.data(), FileOf(call)), call.file);
}

// "Charger" on top of the slot's picture.
bool GraphicCarSetPut(CliImageCall& call, TyreGraphic graphic) {
  std::vector<uint8_t> image(TyreGraphicSize(graphic));
  bool hasImage = false;
  // What counts here is hasImage, which tells the loader whether the buffer holds a picture to
  // draw on. A slot without one is therefore no error, as it is in GraphicCarSetGet.
  FetchTyreGraphic(call.app, call.number, graphic, QuietFetchOptions(call.app), image.data(), hasImage);
  return Done(call, LoadTyreGraphicFile(call.app, call.number, graphic, TYRE_HALVES_BOTH, FileOf(call), image.data(), hasImage),
              call.file);
}

bool TyreGameGet(CliImageCall& call) { return GraphicGameGet(call, TyreOf(call)); }
bool TyreGamePut(CliImageCall& call) { return GraphicGamePut(call, TyreOf(call)); }
bool TyreCarSetGet(CliImageCall& call) { return GraphicCarSetGet(call, TyreOf(call)); }
bool TyreCarSetPut(CliImageCall& call) { return GraphicCarSetPut(call, TyreOf(call)); }
// The rain handlers ignore the call's variant. The kind is registered without software, so
// KindVariant rejects that word before any of them runs.
bool RainGameGet(CliImageCall& call) { return GraphicGameGet(call, TYRE_RAIN_TEXTURE); }
bool RainGamePut(CliImageCall& call) { return GraphicGamePut(call, TYRE_RAIN_TEXTURE); }
bool RainCarSetGet(CliImageCall& call) { return GraphicCarSetGet(call, TYRE_RAIN_TEXTURE); }
bool RainCarSetPut(CliImageCall& call) { return GraphicCarSetPut(call, TYRE_RAIN_TEXTURE); }

// --- tyres names ----------------------------------------------------------------------------------

struct LoadedCarSet {
  AppState app{};
  std::string problem;
  bool ok;
  // Members are initialised in declaration order, and CliLoadCarSet writes to app and problem, so
  // both must stay declared above ok.
  explicit LoadedCarSet(const std::string& path) : ok(CliLoadCarSet(app, path, problem)) {}
  // Runs after a failed load too, because the constructor still completes and only sets ok to
  // false.
  ~LoadedCarSet() { CliReleaseCarSet(app); }
  // A copy would release the same state a second time in its destructor.
  LoadedCarSet(const LoadedCarSet&) = delete;
  LoadedCarSet& operator=(const LoadedCarSet&) = delete;
};

int RunTyres(const CliArgs& args) {
  // The empty test must come first, since words[0] does not exist without words.
  if (args.words.empty() || args.words[0] != "names") return CliUsage("tyres", "the only action is 'names'");
  if (args.words.size() != 2) return CliUsage("tyres", "one car set is needed");
  LoadedCarSet carSet(args.words[1]);
  if (!carSet.ok) {
    std::fprintf(stderr, "velarik-cli: %s: %s\n", args.words[1].c_str(), carSet.problem.c_str());
    return CLI_FAILED;
  }
  if (args.json) {
    JsonWriter json;
    json.BeginObject().BeginArray("names");
    // The names are held in code page 1252, and JSON output needs UTF-8. A name's index in the
    // array equals the N of `tyre N`.
    for (int set = 0; set < TYRE_SET_COUNT; ++set) json.String(Cp1252ToUtf8(TyreSetName(carSet.app, set)));
    json.EndArray().EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    // The text list counts from 1 while `tyre N` counts from 0, so the line starting with 1 is
    // `tyre 0`.
    for (int set = 0; set < TYRE_SET_COUNT; ++set)
      std::printf("%d %s\n", set + 1, Cp1252ToUtf8(TyreSetName(carSet.app, set)).c_str());
  }
  return CLI_OK;
}

}  // namespace

// ParseImageWords enforces the range before a handler runs; helmet 7, for example, is team 3,
// driver 1. The help text spells out 0-21 by hand and must follow HELMET_COUNT. The null last
// handler makes `carset convert` a usage error.
VELARIK_CLI_IMAGE_KIND("helmet", true, 0, HELMET_COUNT - 1, {true, true},
                       "N = helmet 0-21 (team N/2, driver N%2); 128x30", HelmetGameGet, HelmetGamePut, HelmetCarSetGet,
                       HelmetCarSetPut, nullptr);
// Takes no number, so the range is unused and call.number stays 0. Convert needs both variants
// marked present, because the family also checks that the opposite one exists as the source.
VELARIK_CLI_IMAGE_KIND("helmets", false, 0, 0, {true, true},
                       "the helmet sheet 256x330; put also takes 256x180 (HELMETSD), 256x150 (HELMETSE) or a .JAM",
                       SheetGameGet, SheetGamePut, SheetCarSetGet, SheetCarSetPut, SheetCarSetConvert);
VELARIK_CLI_IMAGE_KIND("tyre", true, 0, TYRE_SET_COUNT - 1, {true, true},
                       "N = tyre set 0-1; software 256x512, hardware 512x960 (put also takes a 640x480 half)",
                       TyreGameGet, TyreGamePut, TyreCarSetGet, TyreCarSetPut, nullptr);
VELARIK_CLI_IMAGE_KIND("rain", true, 0, TYRE_SET_COUNT - 1, {false, true},
                       "N = tyre set 0-1; hardware 256x400 (put also takes a 320x200 half); put writes the tread files",
                       RainGameGet, RainGamePut, RainCarSetGet, RainCarSetPut, nullptr);

VELARIK_CLI_COMMAND("tyres", "velarik-cli tyres names CARSET.ZRV [--json]", RunTyres);
