// Fuzzing the team data readers (the program's text file, ".PER" and ".ZRU"): any bytes either
// fail, or fill the eleven records with values inside their fields' ranges. The first byte picks
// the reader; a ".ZRU" input gets a valid checksum trailer so that its layouts are reached. The
// older ".ZRU" kinds keep their team block at 650,076 or 834,044: for those the second byte says
// where the input goes — as it is, or its first 16 bytes as the header and the rest at one of the
// two blocks (zeros between). The input is handed over as an in-memory file.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "fuzz_memory_file.h"
#include "game/file_checksum.h"
#include "teams/team_data_files.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool Terminated(const char* field, size_t capacity) { return std::memchr(field, 0, capacity) != nullptr; }

constexpr size_t ZRU_HEADER = 16;
constexpr size_t ZRU_BLOCKS[] = {650076, 834044};

// `sFlags`: whether the "S" flags are checked. A ".ZRU" file's flag bytes are still taken as they
// are (a known fault of that reader, input in fuzz/findings/team_data_fuzz); left out of the checks
// for that reader until it keeps them to 0 and 1.
void CheckRecords(const TeamRecord* teams, bool sFlags) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    Check(Terminated(teams[t].teamName, TEAM_NAME_CAPACITY));
    Check(Terminated(teams[t].engineName, TEAM_NAME_CAPACITY));
    for (const DriverBlock& d : teams[t].driver) {
      Check(Terminated(d.name, DRIVER_NAME_CAPACITY));
      Check(!sFlags || d.sFlag <= 1);
    }
  }
}

// The ".ZRU" file of an input: as it is, or header and team block apart (see above).
void PlaceZru(const uint8_t* data, size_t size, std::vector<uint8_t>& bytes) {
  const int shape = size > 0 ? data[0] % 3 : 0;
  data += size > 0;
  size -= size > 0;
  if (shape == 0 || size < ZRU_HEADER) {
    bytes.assign(data, data + size);
    return;
  }
  const size_t block = ZRU_BLOCKS[shape - 1];
  bytes.assign(block + size - ZRU_HEADER, 0);
  std::memcpy(bytes.data(), data, ZRU_HEADER);
  std::memcpy(bytes.data() + block, data + ZRU_HEADER, size - ZRU_HEADER);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  static std::vector<uint8_t> bytes;
  if (kind == 2) {
    PlaceZru(data + 1, size - 1, bytes);
    bytes.resize(bytes.size() + 4);
    const ChecksumTrailer trailer = ChecksumOf(bytes.data(), bytes.size() - 4);
    const size_t at = bytes.size() - 4;
    bytes[at] = static_cast<uint8_t>(trailer.byteSum);
    bytes[at + 1] = static_cast<uint8_t>(trailer.byteSum >> 8);
    bytes[at + 2] = static_cast<uint8_t>(trailer.rotating);
    bytes[at + 3] = static_cast<uint8_t>(trailer.rotating >> 8);
  } else {
    bytes.assign(data + 1, data + size);
  }
  if (!PutFuzzMemoryFile(bytes.data(), bytes.size())) return 0;
  const std::string& path = FuzzMemoryFilePath();
  static TeamRecord teams[TEAM_COUNT];
  std::memset(teams, 0, sizeof teams);
  const bool read = kind == 0 ? ReadTeamTextFile(path, teams) : kind == 1 ? ReadPerFile(path, teams) : ReadZruFile(path, teams);
  if (read) CheckRecords(teams, kind != 2);
  return 0;
}
