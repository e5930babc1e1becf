// Saving and loading a full car set (every slot of every team in both variants, helmets, tyre
// textures, rain tyres, pit stands and driver menus). Each benchmark measures its own yardstick on
// the same bytes in the same run and reports it beside its figure (counters *_ms and ratio):
// copying the file, writing its bytes, reading them. The full file is left in the bench folder
// (FULL.ZRV) for measuring velarik-cli on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "document/app_state_lifetime.h"
#include "document/carset_image.h"
#include "document/new_car_set.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "livery/slot_sources.h"
#include "menuarchive/menu_sheet.h"
#include "platform/file_system.h"
#include "bench_folder.h"

namespace {

const std::string& BenchFolder() {
  static const std::string folder = [] {
    const auto dir = RunBenchFolder("velarik_carset_bench");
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

// --- Yardsticks, timed in the same run as the figure they stand beside -------------------------

constexpr size_t YARDSTICK_BLOCK = 1 << 20;

template <typename F>
double MillisecondsPerRun(F&& run, int runs = 8) {
  run();  // once to warm the caches as the benchmark's own first iteration does
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
}

// Writes `size` bytes to a new file beside `target` in 1 MB blocks, flushes it to the disk and
// renames it over `target`: what a careful copy of a file costs, without any of the save's work.
void WriteSafely(const std::string& target, uint64_t size, FileHandle* from = nullptr) {
  std::vector<uint8_t> block(YARDSTICK_BLOCK, 0x5A);
  const std::string work = target + ".new";
  FileHandle* file = OpenFile(work, FILE_CREATE);
  for (uint64_t done = 0; done < size;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), size - done));
    if (from) ReadSome(from, block.data(), n);
    WriteSome(file, block.data(), n);
    done += n;
  }
  CloseFile(file);
  ReplaceFileWith(work, target);  // flushes, then renames
}

// Copying `path` to `target` as carefully as the save writes: read, write beside, flush, rename.
double CopyMilliseconds(const std::string& path, const std::string& target) {
  return MillisecondsPerRun([&] {
    FileHandle* from = OpenFile(path, FILE_READ);
    WriteSafely(target, SizeOf(path), from);
    CloseFile(from);
  });
}

double WriteMilliseconds(uint64_t size, const std::string& target) {
  return MillisecondsPerRun([&] { WriteSafely(target, size); });
}

double ReadMilliseconds(const std::vector<std::string>& paths) {
  std::vector<uint8_t> bytes;
  return MillisecondsPerRun([&] {
    for (const std::string& path : paths) ReadWholeFile(path, bytes);
  });
}

void ReportBeside(benchmark::State& state, const char* yardstick, double yardstickMs, double goalFactor = 2.0) {
  const double ms = state.iterations() ? 1e3 * state.counters["seconds"] / static_cast<double>(state.iterations()) : 0;
  state.counters.erase("seconds");
  state.counters["ms"] = ms;
  state.counters[yardstick] = yardstickMs;
  state.counters["ratio"] = yardstickMs > 0 ? ms / yardstickMs : 0;
  state.counters["goal_ratio"] = goalFactor;
}

// The wall time of the timed part of each iteration, summed (Google Benchmark's own figure
// includes paused parts in some versions).
struct WallClock {
  std::chrono::steady_clock::time_point start;
  double seconds = 0;
  void Start() { start = std::chrono::steady_clock::now(); }
  void Stop() { seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

// Re-saving a loaded full car set: every image is still in FULL.ZRV, so its block is checked and
// copied as it is. Yardstick: copying FULL.ZRV as carefully (write beside, flush, rename).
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
  if (SaveCarSet(b.app, target) != CARSET_SAVED) state.SkipWithError("save failed");
  restore();
  WallClock clock;
  for (auto _ : state) {
    clock.Start();
    if (SaveCarSet(b.app, target) != CARSET_SAVED) state.SkipWithError("save failed");
    clock.Stop();
    state.PauseTiming();
    restore();  // the save turns every slot into SLOT_CARSET of the new file; read FULL.ZRV again
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(target)));
  state.counters["fileBytes"] = static_cast<double>(SizeOf(target));
  state.counters["seconds"] = clock.seconds;
  ReportBeside(state, "copy_ms", CopyMilliseconds(FullFile(), BenchPath("COPY.ZRV")));
}
BENCHMARK(BM_SaveLoadedFullCarSet)->Unit(benchmark::kMillisecond);

// Every picture of the full car set, painted once before anything is timed.
struct PaintedPictures {
  std::map<std::tuple<int, int, int>, std::vector<uint8_t>> images;
  size_t rawBytes = 0;  // pixel bytes the save encodes
  const uint8_t* Find(CarSetSection section, int index, GraphicsVariant variant) const {
    const auto found = images.find({section, index, variant});
    return found == images.end() ? nullptr : found->second.data();
  }
};

const PaintedPictures& Pictures() {
  static const PaintedPictures pictures = [] {
    PaintedPictures p;
    AppState none{};  // PictureSource does not look at it
    for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) {
      const CarSetSectionLayout& layout = SectionLayout(static_cast<CarSetSection>(s));
      for (int v = 0; v < 2; ++v) {
        if (!layout.hasVariant[v]) continue;
        const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
        for (int i = 0; i < layout.slotCount; ++i) {
          std::vector<uint8_t> image(SectionDibSize(layout, variant));
          PictureSource(nullptr, none, static_cast<CarSetSection>(s), i, variant,
                        image.data());
          p.rawBytes += SectionRawSize(layout, variant);
          p.images[{s, i, v}] = std::move(image);
        }
      }
    }
    return p;
  }();
  return pictures;
}

bool PaintedSource(void*, AppState&, CarSetSection section, int index, GraphicsVariant variant, uint8_t* image) {
  const uint8_t* picture = Pictures().Find(section, index, variant);
  if (!picture) return false;
  std::memcpy(image, picture, SectionDibSize(SectionLayout(section), variant));
  return true;
}

// Saving from slot images in memory: the save's own cost (encode, write, trailer). Floor: the
// same bytes read and written plainly — every picture's pixels copied once from where they are,
// and the file's bytes written as carefully.
void BM_SaveFullCarSetFromMemory(benchmark::State& state) {
  BenchApp b;
  const PaintedPictures& pictures = Pictures();
  MarkEverySlot(b.app, SLOT_GAME);
  const CarSetImageSource source{nullptr, PaintedSource};
  const std::string target = BenchPath("MEMORY.ZRV");
  std::vector<TeamRecord> teams(b.app.teams, b.app.teams + TEAM_COUNT);
  std::vector<TyreSet> tyres(b.app.tyres, b.app.tyres + TYRE_SET_COUNT);
  std::vector<PitStandSlot> stands(b.app.pitStands, b.app.pitStands + PIT_STAND_COUNT);
  WallClock clock;
  for (auto _ : state) {
    clock.Start();
    if (SaveCarSet(b.app, target, nullptr, &source) != CARSET_SAVED) state.SkipWithError("save failed");
    clock.Stop();
    state.PauseTiming();
    std::copy(teams.begin(), teams.end(), b.app.teams);  // the slot states the save normalised
    std::copy(tyres.begin(), tyres.end(), b.app.tyres);
    std::copy(stands.begin(), stands.end(), b.app.pitStands);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(target)));
  state.counters["fileBytes"] = static_cast<double>(SizeOf(target));
  state.counters["pixelBytes"] = static_cast<double>(pictures.rawBytes);
  state.counters["seconds"] = clock.seconds;
  std::vector<uint8_t> copy(SectionDibSize(SectionLayout(SECTION_CARS), VARIANT_HARDWARE));
  const double readPicturesMs = MillisecondsPerRun([&] {
    for (const auto& picture : pictures.images) {
      if (copy.size() < picture.second.size()) copy.resize(picture.second.size());
      std::memcpy(copy.data(), picture.second.data(), picture.second.size());
      benchmark::DoNotOptimize(copy.data());
    }
  });
  state.counters["read_pictures_ms"] = readPicturesMs;
  ReportBeside(state, "read_pictures_and_write_file_ms",
               readPicturesMs + WriteMilliseconds(SizeOf(target), BenchPath("PLAIN.BIN")));
}
BENCHMARK(BM_SaveFullCarSetFromMemory)->Unit(benchmark::kMillisecond);

// Saving with every slot, the driver menus' sheets included, in a bitmap file: the common case of a car set put together from files. Yardstick: reading those
// bitmap files and writing BITMAPS.ZRV's own size as carefully.
void BM_SaveFullCarSetFromBitmaps(benchmark::State& state) {
  BenchApp b;
  std::vector<std::string> bitmaps;
  for (const SlotRef& slot : CarSetSlots(b.app)) {
    const std::string path = BenchPath("pic" + std::to_string(slot.graphic) + "_" + std::to_string(slot.index) +
                                       "_" + std::to_string(slot.variant) + ".bmp");
    const int seed = slot.graphic * 31 + slot.index * 2 + slot.variant;
    if (slot.graphic == GRAPHIC_DRIVER_MENU) {
      // A menu comes from a sheet bitmap, as its page saves one.
      std::vector<uint8_t> sheet(MENU_SHEET_SIZE);
      PaintPicture(sheet.data(), MENU_SHEET_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE, seed);
      SaveSheetBitmap(path, sheet.data());
    } else {
      int width = 0, height = 0;
      GraphicImageSize(slot.graphic, slot.variant, width, height);
      std::vector<uint8_t> image(DibSize(width, height, slot.variant));
      PaintPicture(image.data(), width, height, slot.variant, seed);
      SaveBitmapFile(path, image.data(), width, height);
    }
    SetSlotSource(slot, SLOT_FILE, path);
    bitmaps.push_back(path);
  }
  std::vector<TeamRecord> teams(b.app.teams, b.app.teams + TEAM_COUNT);
  std::vector<TyreSet> tyres(b.app.tyres, b.app.tyres + TYRE_SET_COUNT);
  std::vector<PitStandSlot> stands(b.app.pitStands, b.app.pitStands + PIT_STAND_COUNT);
  const std::string target = BenchPath("BITMAPS.ZRV");
  WallClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(teams.begin(), teams.end(), b.app.teams);
    std::copy(tyres.begin(), tyres.end(), b.app.tyres);
    std::copy(stands.begin(), stands.end(), b.app.pitStands);
    state.ResumeTiming();
    clock.Start();
    if (SaveCarSet(b.app, target) != CARSET_SAVED) state.SkipWithError("save failed");
    clock.Stop();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(target)));
  state.counters["fileBytes"] = static_cast<double>(SizeOf(target));
  state.counters["seconds"] = clock.seconds;
  const double readMs = ReadMilliseconds(bitmaps);
  state.counters["read_bitmaps_ms"] = readMs;
  ReportBeside(state, "read_and_write_ms", readMs + WriteMilliseconds(SizeOf(target), BenchPath("PLAIN.BIN")));
}
BENCHMARK(BM_SaveFullCarSetFromBitmaps)->Unit(benchmark::kMillisecond);

// Loading FULL.ZRV: checks, team data, probes of every slot and the two helmet sheets. Yardstick:
// reading the whole file.
void BM_LoadFullCarSet(benchmark::State& state) {
  BenchApp b;
  WallClock clock;
  for (auto _ : state) {
    clock.Start();
    if (!LoadCarSet(b.app, FullFile())) state.SkipWithError("load failed");
    clock.Stop();
  }
  state.counters["fileBytes"] = static_cast<double>(SizeOf(FullFile()));
  state.counters["seconds"] = clock.seconds;
  ReportBeside(state, "read_file_ms", ReadMilliseconds({FullFile()}), 1.0);
}
BENCHMARK(BM_LoadFullCarSet)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// `carset verify --deep` on FULL.ZRV: the load's checks, then every stored image read and decoded.
// Floor: the file read whole and every decoded picture's bytes written once, plainly.
void BM_VerifyFullCarSetDeep(benchmark::State& state) {
  BenchApp b;
  WallClock clock;
  std::vector<uint8_t> image;
  size_t decodedBytes = 0;
  for (auto _ : state) {
    clock.Start();
    if (!LoadCarSet(b.app, FullFile())) state.SkipWithError("load failed");
    CarSetFileView view;
    if (!OpenCarSetView(FullFile(), view)) state.SkipWithError("no view");
    decodedBytes = 0;
    for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) {
      const CarSetSection section = static_cast<CarSetSection>(s);
      const CarSetSectionLayout& layout = SectionLayout(section);
      image.resize(SectionWorkSize(layout));
      for (int v = 0; v < 2; ++v) {
        if (!layout.hasVariant[v]) continue;
        for (int i = 0; i < layout.slotCount; ++i) {
          const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
          if (ReadCarSetImageFrom(view, b.app.documentVersion, section, i, variant, CARSET_PROBE, nullptr) !=
              CARSET_IMAGE_STORED)
            continue;
          if (ReadCarSetImageFrom(view, b.app.documentVersion, section, i, variant, CARSET_READ, image.data()) !=
              CARSET_IMAGE_STORED)
            state.SkipWithError("an image does not read");
          decodedBytes += SectionRawSize(layout, variant);
        }
      }
    }
    CloseCarSetView(view);
    clock.Stop();
  }
  state.counters["fileBytes"] = static_cast<double>(SizeOf(FullFile()));
  state.counters["decodedBytes"] = static_cast<double>(decodedBytes);
  state.counters["seconds"] = clock.seconds;
  std::vector<uint8_t> plain(decodedBytes, 0x5A), out(decodedBytes);
  const double writeMs = MillisecondsPerRun([&] {
    std::memcpy(out.data(), plain.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  });
  state.counters["write_decoded_ms"] = writeMs;
  ReportBeside(state, "read_file_and_write_decoded_ms", ReadMilliseconds({FullFile()}) + writeMs);
}
BENCHMARK(BM_VerifyFullCarSetDeep)->Unit(benchmark::kMillisecond);

}  // namespace
