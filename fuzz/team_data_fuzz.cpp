// Fuzzing the team data readers (the program's text file, ".PER" and ".ZRU"): any bytes either
// fail, or fill the eleven records with values inside their fields' ranges. The first byte picks
// the reader; a ".ZRU" input gets a valid checksum trailer so that its layouts are reached. The
// input is handed over as an in-memory file.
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

void CheckRecords(const TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    Check(Terminated(teams[t].teamName, TEAM_NAME_CAPACITY));
    Check(Terminated(teams[t].engineName, TEAM_NAME_CAPACITY));
    for (const DriverBlock& d : teams[t].driver) {
      Check(Terminated(d.name, DRIVER_NAME_CAPACITY));
      Check(d.sFlag <= 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (kind == 2) {
    bytes.resize(bytes.size() + 4);
    const ChecksumTrailer trailer = ChecksumOf(bytes.data(), bytes.size() - 4);
    const size_t at = bytes.size() - 4;
    bytes[at] = static_cast<uint8_t>(trailer.byteSum);
    bytes[at + 1] = static_cast<uint8_t>(trailer.byteSum >> 8);
    bytes[at + 2] = static_cast<uint8_t>(trailer.rotating);
    bytes[at + 3] = static_cast<uint8_t>(trailer.rotating >> 8);
  }
  if (!PutFuzzMemoryFile(bytes.data(), bytes.size())) return 0;
  const std::string& path = FuzzMemoryFilePath();
  static TeamRecord teams[TEAM_COUNT];
  std::memset(teams, 0, sizeof teams);
  const bool read = kind == 0 ? ReadTeamTextFile(path, teams) : kind == 1 ? ReadPerFile(path, teams) : ReadZruFile(path, teams);
  if (read) CheckRecords(teams);
  return 0;
}
