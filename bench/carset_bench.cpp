// Saving and loading a full car set (every slot of every team in both variants, helmets, tyre
// textures, rain tyres, pit stands and driver menus), against writing the same number of bytes
// plainly. The full file is left in the bench folder (FULL.ZRV) for measuring velarik-cli on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/app_state_lifetime.h"
#include "document/carset_load.h"
#include "document/carset_save.h"
#include "document/new_car_set.h"
#include "document/slot_sources.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"

namespace {

const std::string& BenchFolder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "velarik_carset_bench";
    std::filesystem::create_directories(dir / "work");
    return dir.string();
  }();
  return folder;
}

std::string BenchPath(const std::string& name) { return BenchFolder() + "/" + name; }

// A picture like a livery: large flat areas with a band of detail, so both run-length forms do
// real work and some blocks stay raw.
void PaintPicture(uint8_t* image, int width, int height, GraphicsVariant variant, int seed) {
  WriteDibHeader(image, width, height, variant);
  const int bytes = static_cast<int>(VariantBytesPerPixel(variant));
  uint8_t* p = DibPixels(image);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < bytes; ++c) {
        const bool detail = (y / 32) % 3 == 1;
        const unsigned flat = static_cast<unsigned>(((x / 24 + y / 40 + seed) % 5) * 48 + c * 16);
        const unsigned noise = static_cast<unsigned>((x * 2654435761u) ^ (y * 40503u) ^ (seed * 97u)) >> 7;
        *p++ = static_cast<uint8_t>(detail ? noise : flat);
      }
}

bool PictureSource(void*, AppState&, CarSetSection section, int index, GraphicsVariant variant, uint8_t* image) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  PaintPicture(image, layout.width[variant], layout.height[variant], variant, section * 31 + index * 2 + variant);
  return true;
}

void MarkEverySlot(AppState& app, uint16_t state) {
  for (const SlotRef& slot : CarSetSlots(app)) SetSlotSource(slot, state);
  for (int v = 0; v < 2; ++v) {
    app.helmetsPresent[v] = 1;
    PaintPicture(HelmetSheet(app, static_cast<GraphicsVariant>(v)), 256, 330, static_cast<GraphicsVariant>(v), 90 + v);
  }
}

struct BenchApp {
  AppState app{};
  BenchApp() {
    AllocateAppState(app, BenchPath("VELARIK.EXE"), TimeOfDay{1, 2, 3, 4});
    std::strncpy(app.workFolder, (BenchFolder() + "/work").c_str(), PATH_CAPACITY - 1);
    NewCarSet(app);
  }
  ~BenchApp() { FreeAppState(app); }
};

// FULL.ZRV: every slot filled from pictures painted on the fly.
const std::string& FullFile() {
  static const std::string path = [] {
    BenchApp b;
    MarkEverySlot(b.app, SLOT_GAME);
    const CarSetImageSource source{nullptr, PictureSource};
    const std::string full = BenchPath("FULL.ZRV");
    if (SaveCarSet(b.app, full, nullptr, &source) != CARSET_SAVED) std::fprintf(stderr, "cannot write FULL.ZRV\n");
    return full;
  }();
  return path;
}

uint64_t SizeOf(const std::string& path) {
  uint64_t size = 0;
  FileSizeOf(path, size);
  return size;
}

// Re-saving a loaded full car set: every image is read from FULL.ZRV, decoded, measured,
// compressed again and written, one at a time.
void BM_SaveLoadedFullCarSet(benchmark::State& state) {
  BenchApp b;
  if (!LoadCarSet(b.app, FullFile())) state.SkipWithError("FULL.ZRV does not load");
  const std::string target = BenchPath("RESAVED.ZRV");
  DeleteFileAt(target);
  const uint32_t version = b.app.documentVersion;
  std::vector<TeamRecord> teams(b.app.teams, b.app.teams + TEAM_COUNT);
  auto restore = [&] {
    std::copy(teams.begin(), teams.end(), b.app.teams);
    std::strcpy(b.app.documentPath, FullFile().c_str());
    b.app.documentVersion = version;
  };
  // A first save makes the target exist, so every timed save replaces it through a work file.
  if (SaveCarSet(b.app, target) != CARSET_SAVED) state.SkipWithError("save failed");
  restore();
  for (auto _ : state) {
    // The save turns every slot into SLOT_CARSET of the new file; read from FULL.ZRV each time.
    if (SaveCarSet(b.app, target) != CARSET_SAVED) state.SkipWithError("save failed");
    state.PauseTiming();
    restore();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(target)));
  state.counters["fileBytes"] = static_cast<double>(SizeOf(target));
}
BENCHMARK(BM_SaveLoadedFullCarSet)->Unit(benchmark::kMillisecond);

// Saving from images that come straight from a source in memory: the save's own cost (measure,
// compress, write, trailer) without any decoding.
void BM_SaveFullCarSetFromMemory(benchmark::State& state) {
  BenchApp b;
  const CarSetImageSource source{nullptr, PictureSource};
  const std::string target = BenchPath("MEMORY.ZRV");
  for (auto _ : state) {
    state.PauseTiming();
    MarkEverySlot(b.app, SLOT_GAME);
    state.ResumeTiming();
    if (SaveCarSet(b.app, target, nullptr, &source) != CARSET_SAVED) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(target)));
}
BENCHMARK(BM_SaveFullCarSetFromMemory)->Unit(benchmark::kMillisecond);

// Saving with every slot (but the driver menus, whose bitmap reader belongs to their page) in a
// bitmap file: the common case of a car set put together from files.
void BM_SaveFullCarSetFromBitmaps(benchmark::State& state) {
  BenchApp b;
  for (const SlotRef& slot : CarSetSlots(b.app)) {
    if (slot.graphic == GRAPHIC_DRIVER_MENU) continue;
    int width = 0, height = 0;
    GraphicImageSize(slot.graphic, slot.variant, width, height);
    std::vector<uint8_t> image(DibSize(width, height, slot.variant));
    PaintPicture(image.data(), width, height, slot.variant, slot.graphic * 31 + slot.index * 2 + slot.variant);
    const std::string path = BenchPath("pic" + std::to_string(slot.graphic) + "_" + std::to_string(slot.index) +
                                       "_" + std::to_string(slot.variant) + ".bmp");
    SaveBitmapFile(path, image.data(), width, height);
    SetSlotSource(slot, SLOT_FILE, path);
  }
  std::vector<TeamRecord> teams(b.app.teams, b.app.teams + TEAM_COUNT);
  std::vector<TyreSet> tyres(b.app.tyres, b.app.tyres + TYRE_SET_COUNT);
  std::vector<PitStandSlot> stands(b.app.pitStands, b.app.pitStands + PIT_STAND_COUNT);
  const std::string target = BenchPath("BITMAPS.ZRV");
  for (auto _ : state) {
    std::copy(teams.begin(), teams.end(), b.app.teams);
    std::copy(tyres.begin(), tyres.end(), b.app.tyres);
    std::copy(stands.begin(), stands.end(), b.app.pitStands);
    if (SaveCarSet(b.app, target) != CARSET_SAVED) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(target)));
}
BENCHMARK(BM_SaveFullCarSetFromBitmaps)->Unit(benchmark::kMillisecond);

// The same number of bytes as FULL.ZRV written plainly, 64 KB at a time, to a new file.
void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
  const uint64_t size = SizeOf(FullFile());
  std::vector<uint8_t> block(65536, 0x5A);
  const std::string target = BenchPath("PLAIN.BIN");
  for (auto _ : state) {
    FileHandle* file = OpenFile(target, FILE_CREATE);
    for (uint64_t done = 0; done < size;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), size - done));
      WriteSome(file, block.data(), n);
      done += n;
    }
    CloseFile(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

// Loading FULL.ZRV: checks, team data, probes of every slot and the two helmet sheets.
void BM_LoadFullCarSet(benchmark::State& state) {
  BenchApp b;
  for (auto _ : state)
    if (!LoadCarSet(b.app, FullFile())) state.SkipWithError("load failed");
  state.counters["fileBytes"] = static_cast<double>(SizeOf(FullFile()));
}
BENCHMARK(BM_LoadFullCarSet)->Unit(benchmark::kMillisecond);

}  // namespace
