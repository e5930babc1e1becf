// Fuzzing the save's reading of the old car set: a car set with stored images is loaded, so that
// its slots are held in the file, and the file is then replaced behind the document's back by the
// input (with its trailer computed, as carset_load_fuzz does, to reach past the trailer check).
// The save copies the slots' blocks from that file as stored. Invariants: the save either fails
// and leaves the document as it was and no file but the old one, or writes a car set that passes
// the load's checks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "document/carset_checksum.h"
#include "fuzz_app.h"
#include "fuzz_folder.h"
#include "platform/file_system.h"

namespace {

// The car set every input starts from: the load target's seed with images of every kind.
const std::vector<uint8_t>& BaseCarSet() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b;
    if (!ReadWholeFile(VELARIK_FUZZ_SOURCE_DIR "/seeds/carset_load_fuzz/images.zrv", b)) __builtin_trap();
    return b;
  }();
  return bytes;
}

size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.is_regular_file();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& folder = FuzzFolder("carset-save");
  static const std::string old = folder + "/OLD.ZRV", saved = folder + "/SAVED.ZRV";
  static std::vector<uint8_t> before, after, sealed;
  ClearFuzzFolder(folder);
  const std::vector<uint8_t>& base = BaseCarSet();
  Check(PutFile(old, base.data(), base.size()));
  AppState& app = FuzzApp();
  NewCarSet(app);
  Check(LoadCarSet(app, old));

  sealed.assign(data, data + size);
  uint8_t trailer[CARSET_TRAILER_SIZE];
  EncodeCarSetTrailer(CarSetChecksum(sealed.data(), sealed.size()), trailer);
  sealed.insert(sealed.end(), trailer, trailer + sizeof trailer);
  Check(PutFile(old, sealed.data(), sealed.size()));

  SnapshotDocument(app, before);
  if (SaveCarSet(app, saved) != CARSET_SAVED) {
    SnapshotDocument(app, after);
    Check(after == before);
    Check(FilesIn(folder) == 1);
    return 0;
  }
  // The written file passes every check of a load (reading it whole again would double each run).
  CarSetFileView view;
  Check(OpenCheckedCarSet(saved, view) == 0);
  CloseCarSetView(view);
  return 0;
}
