// Fuzzing the pages' "Charger" of a file the user chose, and the crew caches the program keeps
// beside itself: the cars', cockpits' and pit stands' graphic, the pit crew, the tyre textures, a
// helmet and the helmet sheet, each from a bitmap or a JAM file (by its extension), and the
// standard-crew and colour-preview caches. Byte 0 picks the operation, bit 0 of byte 1 the
// extension (".JAM" or ".BMP"); the rest is the file.
// Invariants: a load that fails leaves the car set and the page's picture as they were; one that
// succeeds gives a picture of the graphic's size; nothing is left in the working folder but the
// working files the loads keep.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "fuzz_folder.h"
#include "fuzz_untouched.h"
#include "graphics/packed_dib.h"
#include "livery/crew_textures.h"
#include "livery/helmets.h"
#include "livery/livery_graphic.h"
#include "livery/pit_crew.h"
#include "livery/tyres.h"
#include "platform/file_system.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr uint8_t UNTOUCHED = 0xA5;

AppState& FuzzApp(const std::string& folder) {
  static AppState app{};
  static bool allocated = [&] {
    const bool ok = AllocateAppState(app, "C:\\Velarik\\VELARIK.EXE", TimeOfDay{1, 2, 3, 4});
    if (ok) NewCarSet(app);
    return ok;
  }();
  if (!allocated || folder.size() + 1 > PATH_CAPACITY) __builtin_trap();
  std::strcpy(app.workFolder, (folder + "/work").c_str());
  std::strcpy(app.gameFolder, (folder + "/game").c_str());
  return app;
}

// The document's blocks a load may change.
void Snapshot(const AppState& app, std::vector<uint8_t>& s) {
  s.clear();
  auto add = [&](const void* p, size_t n) {
    s.insert(s.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  };
  add(app.teams, sizeof(TeamRecord) * TEAM_COUNT);
  add(app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT);
  add(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  add(app.helmetsPresent, sizeof app.helmetsPresent);
  add(app.helmetImages, HELMET_IMAGES_SIZE);
}

const GraphicsVariant VARIANTS[] = {VARIANT_SOFTWARE, VARIANT_HARDWARE};

// One "Charger": true when it loaded. `picture` is the page's picture (of `size` bytes, filled with
// UNTOUCHED); `pictureKept` says whether a failed load must leave it so.
struct Load {
  size_t size = 0;
  bool pictureKept = true;
  int width = 0, height = 0;
  GraphicsVariant variant = VARIANT_SOFTWARE;
};

bool RunLoad(AppState& app, int choice, const std::string& path, std::vector<uint8_t>& picture, Load& load) {
  unsigned message = 0;
  const GraphicsVariant variant = VARIANTS[choice & 1];
  const int op = choice >> 1;
  load.variant = variant;
  auto sized = [&](size_t n) {
    load.size = n;
    picture.assign(n, UNTOUCHED);
  };
  if (op < 3) {
    const SlotGraphic graphic = op == 0 ? GRAPHIC_CAR : op == 1 ? GRAPHIC_COCKPIT : GRAPHIC_PIT_STAND;
    LiveryShape shape;
    Check(LiveryShapeOf(graphic, 3, variant, shape));
    load.width = shape.width;
    load.height = shape.rows;
    sized(LiveryDibSize(graphic, variant));
    const bool ok = LoadLiveryFile(app, graphic, 3, variant, path, picture.data(), message);
    Check(ok || message != 0);
    return ok;
  }
  if (op < 6) {
    const int mode = op - 3;
    sized(DibSize(CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant));
    load.pictureKept = false;  // a half is loaded into the picture the page shows
    const bool ok = LoadCrewFile(app, 2, variant, mode, path, picture.data(), message);
    Check(ok || message != 0);
    return ok;
  }
  if (op < 9) {
    const TyreGraphic graphic = static_cast<TyreGraphic>(op - 6);
    const int halves = 1 + (choice >> 4) % 3;
    sized(TyreGraphicSize(graphic));
    load.pictureKept = false;
    return LoadTyreGraphicFile(app, 1, graphic, halves, path, picture.data(), false) == 0;
  }
  if (op == 9) {
    sized(0);
    return LoadHelmetBitmap(app, variant, 5, path) == 0;
  }
  if (op == 10) {
    sized(0);
    return LoadHelmetSheetFile(app, variant, path) == 0;
  }
  // The caches: the input is the cache file, and the game has no textures to make it again from.
  load.width = op == 11 ? CREW_STANDARD_WIDTH : CREW_PREVIEW_WIDTH;
  load.height = op == 11 ? CREW_STANDARD_HEIGHT : CREW_PREVIEW_HEIGHT;
  load.variant = VARIANT_SOFTWARE;
  load.pictureKept = false;
  sized(DibSize(load.width, load.height, VARIANT_SOFTWARE));
  return op == 11 ? LoadStandardCrew(app.gameFolder, path, picture.data())
                  : LoadColourPreview(app.gameFolder, path, picture.data());
}

constexpr int CHOICES = 2 * 13;

// Seeds of the two caches, made by the program from an installation's textures: with
// VELARIK_CACHES_FROM=GAMEDIR and VELARIK_WRITE_SEEDS=FOLDER the target writes them and ends.
void WriteCacheSeeds(const std::string& gameFolder, const std::string& seeds) {
  std::vector<uint8_t> image(DibSize(CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT, VARIANT_SOFTWARE));
  const std::string standard = seeds + "/standard_crew.cache", preview = seeds + "/colour_preview.cache";
  Check(LoadStandardCrew(gameFolder, standard, image.data()) && LoadColourPreview(gameFolder, preview, image.data()));
  for (const auto& [cache, op] : {std::pair{standard, 11}, std::pair{preview, 12}}) {
    std::vector<uint8_t> bytes;
    Check(ReadWholeFile(cache, bytes));
    bytes.insert(bytes.begin(), {static_cast<uint8_t>(2 * op), 0});
    Check(PutFile(cache, bytes.data(), bytes.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* game = std::getenv("VELARIK_CACHES_FROM");
  const char* seeds = std::getenv("VELARIK_WRITE_SEEDS");
  if (game && seeds) {
    WriteCacheSeeds(game, seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::string& folder = FuzzFolder("page-files");
  static std::vector<uint8_t> before, after, picture;
  AppState& app = FuzzApp(folder);
  ClearFuzzFolder(folder);
  Check(CreateFolderAt(app.workFolder));
  const int choice = data[0] % CHOICES;
  const std::string path = folder + (data[1] & 1 ? "/chosen.jam" : "/chosen.bmp");
  Check(PutFile(path, data + 2, size - 2));

  NewCarSet(app);
  Snapshot(app, before);
  Load load;
  const bool loaded = RunLoad(app, choice, path, picture, load);
  if (!loaded) {
    Snapshot(app, after);
    Check(after == before);
    if (load.pictureKept) Check(AllBytesAre<UNTOUCHED>(picture.data(), picture.size()));
  } else if (load.width > 0) {
    Check(DibMatches(picture.data(), load.width, load.height, load.variant));
  }
  return 0;
}
