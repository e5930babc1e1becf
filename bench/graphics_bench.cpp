// Speed of the graphics formats: the colour cube, the 24-to-8-bit conversion, the run-length codec,
// and JAM reading and writing next to reading and writing the same number of bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/colour_cube.h"
#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "platform/file_system.h"
#include "bench_folder.h"

namespace {

// A picture like a texture: flat bands, a gradient across each, some fine detail.
std::vector<uint8_t> TexturePicture(int width, int height) {
  std::vector<uint8_t> image(DibSize(width, height, VARIANT_HARDWARE));
  WriteDibHeader(image.data(), width, height, VARIANT_HARDWARE);
  const size_t stride = DibStride(width, 24);
  // The fixed seed gives the same picture on every run, so figures from different runs compare
  // like with like.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // 24-bit pixels start right after the 40-byte header, and rows are stride bytes apart. Row 0
      // here is the bottom of the picture, which is why TopDownPixels reads the rows in reverse.
      uint8_t* at = image.data() + 40 + y * stride + 3 * x;
      noise = noise * 1103515245u + 12345u;
      // Detail falls only in 8x8 cells on every fifth diagonal, and there on about 6 pixels in 16,
      // since noise >> 28 lies in 0..15. The noise advances for flat pixels too, so it depends on
      // position alone.
      const bool detail = ((x / 8 + y / 8) % 5 == 0) && (noise >> 28) < 6;
      at[0] = static_cast<uint8_t>(detail ? noise >> 24 : 40 * ((y / 64) % 5));
      at[1] = static_cast<uint8_t>(detail ? noise >> 16 : 60 + (x / 16) * 4);
      at[2] = static_cast<uint8_t>(detail ? noise >> 8 : 200 - (y % 64));
    }
  return image;
}

// Reverses the row order and drops any row padding, giving the tightly packed form the run-length
// codec takes. With a height of 384, output row 0 comes from stored row 383.
std::vector<uint8_t> TopDownPixels(const std::vector<uint8_t>& image, int width, int height) {
  std::vector<uint8_t> pixels(3 * static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(&image[40 + (height - 1 - y) * DibStride(width, 24)], 3 * width, &pixels[3 * static_cast<size_t>(y) * width]);
  return pixels;
}

// Stores the low byte first and does not grow the vector, so at + 1 must already be inside it.
void Put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A game folder with team 0's livery in both variants (three bands with colour tables, three
// directory records), made once.
const std::string& GameFolder() {
  // Built on the first call and then shared by the JAM benchmarks, so what BM_JamWrite writes
  // stays in the folder for whatever runs later. Both call it before starting their clocks, which
  // keeps the building out of their figures.
  static const std::string folder = [] {
    const std::string root = RunBenchFolder("velarik-graphics-bench").string();
    std::filesystem::create_directories(root + "/ZRVJAMS/Liveries");
    std::filesystem::create_directories(root + "/ZRVJAMSH/Liveries");
    const std::vector<uint8_t> picture = TexturePicture(256, 384);
    std::vector<uint8_t> software(DibSize(256, 384, VARIANT_SOFTWARE));
    HardwareToSoftware(picture.data(), 256, 384, software.data(), false);
    // Four leading bytes, three 32-byte records, 4 bytes of colour table for each record and one
    // byte per pixel: 4 + 96 + 12 + 98304 = 98416 bytes. The pixels stay zero until JamWrite below
    // supplies them.
    std::vector<uint8_t> s(4 + 3 * 32 + 3 * 4 + 256 * 384, 0);
    Put16(s, 0, 3);
    Put16(s, 2, 384);
    // The bands start at rows 0, 128 and 256 and are 128 rows high, together covering all 384. The
    // value at + 12 steps by 4, in line with the 4 table bytes set aside for each record.
    for (int e = 0; e < 3; ++e) {
      const size_t at = 4 + 32 * e;
      Put16(s, at + 1, static_cast<unsigned>(128 * e));
      Put16(s, at + 4, 256);
      Put16(s, at + 6, 128);
      Put16(s, at + 12, static_cast<unsigned>(4 * e));
      Put16(s, at + 16, 1);
    }
    // Scrambling has to come after the last Put16, because a field stored later would land
    // unscrambled among scrambled bytes.
    JamScramble(s.data(), s.size());
    WriteNewFile(JamPath(root, 0, VARIANT_SOFTWARE), s.data(), s.size());
    // After the first four bytes come 3 and 0x0180 = 384, low byte first: the same two values that
    // open the software file.
    std::vector<uint8_t> h = {0x7F, 0x96, 0x98, 0x00, 3, 0, 0x80, 1};
    // Records: a name, the 0xFF pair, k = 2 at p + 6, c at p + 9 (F = 120), filler, the 0x20.
    const uint8_t record[] = {'b', 0, 0xFF, 0xFF, 1, 2, 3, 4, 2, 5, 6, 0x7B, 'x', 'y', 'z', 'w', 'v', 'u', 't', 0x20};
    // Three identical 20-byte records follow the 8 leading bytes, so the pixel stream starts at
    // offset 68.
    for (int r = 0; r < 3; ++r)
      for (uint8_t b : record) h.push_back(b);
    // The encoder adds to the end of h, so the leading bytes and records must already be there.
    // Its count is in pixels, not bytes.
    Rle16Encode(TopDownPixels(picture, 256, 384).data(), 256 * 384, &h);
    WriteNewFile(JamPath(root, 0, VARIANT_HARDWARE), h.data(), h.size());
    // Give both files their real pixels once, through the writer.
    JamWrite(software.data(), 384, 3, root, 0, VARIANT_SOFTWARE);
    return root;
  }();
  return folder;
}

void BM_BuildColourCube(benchmark::State& state) {
  std::vector<uint8_t> cube(COLOUR_CUBE_SIZE);
  for (auto _ : state) {
    BuildColourCube(cube.data());
    benchmark::DoNotOptimize(cube.data());
  }
}
BENCHMARK(BM_BuildColourCube)->Unit(benchmark::kMillisecond);

void BM_HardwareToSoftware512x960(benchmark::State& state) {
  const std::vector<uint8_t> source = TexturePicture(512, 960);
  std::vector<uint8_t> out(DibSize(512, 960, VARIANT_SOFTWARE));
  // The result is dropped: the call puts any first-use cost of the shared cube before the timed
  // loop.
  ColourCube();
  for (auto _ : state) {
    HardwareToSoftware(source.data(), 512, 960, out.data(), false);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * 512 * 960 * 3);
}
BENCHMARK(BM_HardwareToSoftware512x960)->Unit(benchmark::kMicrosecond);

void BM_Rle16EncodeSheet(benchmark::State& state) {
  const std::vector<uint8_t> pixels = TopDownPixels(TexturePicture(256, 384), 256, 384);
  std::vector<uint8_t> stream;
  for (auto _ : state) {
    // The encoder appends, so without this the stream would grow with each iteration and
    // stream_bytes would count them all. Clearing keeps the capacity, which spares later
    // iterations the reallocation.
    stream.clear();
    Rle16Encode(pixels.data(), 256 * 384, &stream);
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_Rle16EncodeSheet)->Unit(benchmark::kMicrosecond);

void BM_Rle16DecodeSheet(benchmark::State& state) {
  const std::vector<uint8_t> pixels = TopDownPixels(TexturePicture(256, 384), 256, 384);
  std::vector<uint8_t> stream;
  Rle16Encode(pixels.data(), 256 * 384, &stream);
  std::vector<uint8_t> out(pixels.size());
  for (auto _ : state) {
    Rle16Decode(stream.data(), stream.size(), 256 * 384, 0, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  // Counts decoded bytes rather than stream bytes, so the rate compares directly with the
  // encoder's.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_Rle16DecodeSheet)->Unit(benchmark::kMicrosecond);

// The yardsticks, timed in the same run on the same variant's own file: reading it whole, and
// replacing it safely with its own bytes. Each JAM benchmark reports its yardstick beside itself.
template <typename F>
double MicrosecondsPerRun(F&& run, int runs = 200) {
  // An untimed first run warms the caches and does any first-time work; it is not part of the
  // average.
  run();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) run();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / runs;
}

double ReadMicroseconds(const std::string& path) {
  std::vector<uint8_t> bytes;
  return MicrosecondsPerRun([&] {
    ReadWholeFile(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  });
}

// Works on a neighbour of the file, in the same folder, so the JAM itself is untouched, and
// deletes it afterwards. The untimed first run creates that neighbour, so the 50 timed runs each
// replace an existing file.
double ReplaceMicroseconds(const std::string& path) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(path, bytes);
  const std::string yardstick = path + ".yardstick";
  const double us = MicrosecondsPerRun([&] { ReplaceFileSafely(yardstick, bytes.data(), bytes.size()); }, 50);
  DeleteFileAt(yardstick);
  return us;
}

// Turns the loop's total seconds into microseconds per iteration: 0.5 s over 1000 iterations is
// 500 us, and beside a yardstick of 250 us the ratio is 2. With no iterations or a zero yardstick
// it reports 0 instead of dividing.
void ReportBeside(benchmark::State& state, double seconds, const char* yardstick, double yardstickUs) {
  const double us = state.iterations() ? 1e6 * seconds / static_cast<double>(state.iterations()) : 0;
  state.counters["us"] = us;
  state.counters[yardstick] = yardstickUs;
  state.counters["ratio"] = yardstickUs > 0 ? us / yardstickUs : 0;
}

void BM_JamRead(benchmark::State& state) {
  const GraphicsVariant variant = static_cast<GraphicsVariant>(state.range(0));
  const std::string& game = GameFolder();
  const std::string path = JamPath(game, 0, variant);
  std::vector<uint8_t> image(DibSize(256, 384, variant));
  uint64_t size = 0;
  FileSizeOf(path, size);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!JamRead(game, 0, variant, 384, 3, image.data())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(image.data());
  }
  // Taken straight after the loop, before the yardsticks run, so that their time is not counted.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
  state.counters["fileBytes"] = static_cast<double>(size);
  state.counters["imageBytes"] = static_cast<double>(image.size());
  // The floor: the file's bytes read and the picture's bytes written, plainly (a Hardware picture
  // is six times its file).
  std::vector<uint8_t> plain(image.size(), 0x5A);
  // This overwrites the picture just read, which is harmless because only its size is used from
  // here on.
  const double writeUs = MicrosecondsPerRun([&] {
    std::memcpy(image.data(), plain.data(), image.size());
    benchmark::DoNotOptimize(image.data());
  });
  state.counters["write_image_us"] = writeUs;
  ReportBeside(state, seconds, "read_file_and_write_image_us", ReadMicroseconds(path) + writeUs);
}
BENCHMARK(BM_JamRead)->Arg(VARIANT_SOFTWARE)->Arg(VARIANT_HARDWARE)->Unit(benchmark::kMicrosecond);

void BM_JamWrite(benchmark::State& state) {
  const GraphicsVariant variant = static_cast<GraphicsVariant>(state.range(0));
  const std::string& game = GameFolder();
  const std::string path = JamPath(game, 0, variant);
  std::vector<uint8_t> image(DibSize(256, 384, variant));
  // The loop writes back the picture the file already holds, so the folder keeps a usable livery
  // for other benchmarks.
  JamRead(game, 0, variant, 384, 3, image.data());
  uint64_t size = 0;
  FileSizeOf(path, size);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    if (!JamWrite(image.data(), 384, 3, game, 0, variant)) state.SkipWithError("write failed");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
  state.counters["fileBytes"] = static_cast<double>(size);
  // The yardstick reads the file as the loop left it, so it replaces the same number of bytes as
  // the writer's last result.
  ReportBeside(state, seconds, "replace_file_us", ReplaceMicroseconds(path));
}
// Registers one run for each variant; the argument reaches the function as state.range(0) and
// selects both the file and the image size.
BENCHMARK(BM_JamWrite)->Arg(VARIANT_SOFTWARE)->Arg(VARIANT_HARDWARE)->Unit(benchmark::kMicrosecond);

}  // namespace
