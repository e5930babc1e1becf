// libFuzzer target: any bytes as a car-set file, loaded (LoadCarSet) and every slot probed and
// read in both readable formats. A load must either fail with a message and change nothing, or
// succeed; no read may leave the file or its image; a block the save would copy as it is must be
// exactly one that reads.
//
// Random bytes almost never carry a matching trailer, so each input is the content of a file with
// its trailer computed (that lets the fuzzer reach the team data and the sections); a short run
// also tries the bytes as they are. The file is in memory and the slots are read through one view.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "document/carset_checksum.h"
#include "document/carset_image.h"
#include "fuzz_app.h"
#include "fuzz_memory_file.h"
#include "platform/file_system.h"

namespace {

// Reads every stored image as a document of format `version` would; `probeOnly` only asks what
// the file holds (format 100 differs from 110 only in the sections it may read).
void ReadEverySlot(const CarSetFileView& view, uint32_t version, bool probeOnly) {
  static std::vector<uint8_t> block;
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) {
    const CarSetSection section = static_cast<CarSetSection>(s);
    const CarSetSectionLayout& layout = SectionLayout(section);
    for (int v = 0; v < 2; ++v) {
      if (!layout.hasVariant[v]) continue;
      const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
      // Exactly the image's size, so AddressSanitizer catches any write past it; kept between
      // inputs, as clearing megabytes for every input would be most of the fuzzer's time.
      static std::vector<uint8_t> images[CARSET_IMAGE_SECTION_COUNT][2];
      std::vector<uint8_t>& image = images[s][v];
      if (image.empty()) image.resize(SectionDibSize(layout, variant));
      for (int i = 0; i < layout.slotCount; ++i) {
        if (ReadCarSetImageFrom(view, version, section, i, variant, CARSET_PROBE, nullptr) != CARSET_IMAGE_STORED ||
            probeOnly)
          continue;
        const bool read =
            ReadCarSetImageFrom(view, version, section, i, variant, CARSET_READ, image.data()) == CARSET_IMAGE_STORED;
        const bool copied = ReadCarSetBlockFrom(view, version, section, i, variant, block);
        if (read != copied) __builtin_trap();
      }
    }
  }
}

void LoadAndRead(const uint8_t* data, size_t size) {
  AppState& app = FuzzApp();
  const std::string& path = FuzzMemoryFilePath();
  if (!PutFuzzMemoryFile(data, size)) return;
  static std::vector<uint8_t> before, after;
  SnapshotDocument(app, before);
  if (!LoadCarSet(app, path)) {
    SnapshotDocument(app, after);
    if (app.pendingMessage == 0 || after != before) __builtin_trap();
  }
  CarSetFileView view;
  if (!OpenCarSetView(path, view)) return;
  ReadEverySlot(view, 100, true);
  ReadEverySlot(view, 110, false);
  CloseCarSetView(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as they are only matter up to the trailer check: a short input is enough to try it.
  if (size < 4096) LoadAndRead(data, size);
  std::vector<uint8_t> sealed(data, data + size);
  uint8_t trailer[CARSET_TRAILER_SIZE];
  EncodeCarSetTrailer(CarSetChecksum(sealed.data(), sealed.size()), trailer);
  sealed.insert(sealed.end(), trailer, trailer + sizeof trailer);
  LoadAndRead(sealed.data(), sealed.size());
  return 0;
}
