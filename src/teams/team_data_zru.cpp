// The ".ZRU" data files of the predecessor game and of its editor: fixed byte layouts behind a
// header that names the kind, protected by the game-file checksum trailer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/file_checksum.h"
#include "platform/file_system.h"
#include "teams/performance.h"
#include "teams/team_data_files.h"
#include "teams/team_data_internal.h"
#include "teams/team_data_zru.h"
#include "text/text_encoding.h"

namespace {

constexpr uint64_t ZRU_SIZE_LIMIT = 64u << 20;  // far above any real file; refuses absurd sizes early
constexpr size_t CHECKSUM_TRAILER_SIZE = 4;
constexpr uint32_t KIND_100_BLOCK = 650076;
constexpr uint32_t KIND_120_LATE_BLOCK = 834044;
constexpr int DRIVER_TABLE_ENTRIES = 40;
constexpr size_t ZRU_TEAM_NAME_SIZE = 13;
constexpr size_t ZRU_DRIVER_NAME_SIZE = 24;

// Reads little-endian values at absolute offsets of the file's data (the bytes before its
// trailer). The first read outside the data sets the failure flag, and every later read gives 0.
struct ByteCursor {
  const std::vector<uint8_t>& bytes;
  size_t end;
  bool failed = false;

  bool Has(uint64_t offset, uint64_t n) {
    if (!failed && (offset > end || n > end - offset)) failed = true;
    return !failed;
  }
  uint8_t U8(uint64_t offset) { return Has(offset, 1) ? bytes[offset] : 0; }
  uint16_t U16(uint64_t offset) {
    return Has(offset, 2) ? static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8) : 0;
  }
  uint32_t U32(uint64_t offset) {
    if (!Has(offset, 4)) return 0;
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
  }
  // A fixed-size name: copied raw, and always terminated inside its field.
  void Name(uint64_t offset, char* field, size_t size) {
    if (!Has(offset, size)) return;
    std::memcpy(field, &bytes[offset], size);
    field[size - 1] = '\0';
  }
};

// The tables of a team block, as the file holds them.
struct ZruTables {
  char teamName[TEAM_COUNT][ZRU_TEAM_NAME_SIZE] = {};
  char engineName[TEAM_COUNT][ZRU_TEAM_NAME_SIZE] = {};
  uint16_t powerRace[TEAM_COUNT] = {}, powerQualifying[TEAM_COUNT] = {}, failure[TEAM_COUNT] = {};
  uint16_t carNumber[TEAM_COUNT][2] = {};
  bool hasSFlags = false;
  uint8_t sFlag[TEAM_COUNT][2] = {};
  char driverName[DRIVER_TABLE_ENTRIES][ZRU_DRIVER_NAME_SIZE] = {};
  uint16_t performanceRace[DRIVER_TABLE_ENTRIES] = {}, performanceQualifying[DRIVER_TABLE_ENTRIES] = {};
  uint16_t ability[DRIVER_TABLE_ENTRIES] = {};
  bool zeroNumberFlag = false;
};

void ReadNames(ByteCursor& in, uint64_t at, char (*names)[ZRU_TEAM_NAME_SIZE]) {
  for (int t = 0; t < TEAM_COUNT; ++t) in.Name(at + t * ZRU_TEAM_NAME_SIZE, names[t], ZRU_TEAM_NAME_SIZE);
}

void ReadDriverNames(ByteCursor& in, uint64_t at, ZruTables& z) {
  for (int k = 0; k < DRIVER_TABLE_ENTRIES; ++k)
    in.Name(at + k * ZRU_DRIVER_NAME_SIZE, z.driverName[k], ZRU_DRIVER_NAME_SIZE);
}

// The part both layouts share: names, powers and failure probability.
void ReadTeamTables(ByteCursor& in, uint64_t block, ZruTables& z) {
  ReadNames(in, block, z.teamName);
  ReadNames(in, block + 260, z.engineName);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    z.powerRace[t] = in.U16(block + 520 + 2 * t);
    z.powerQualifying[t] = in.U16(block + 560 + 2 * t);
    z.failure[t] = in.U16(block + 600 + 2 * t);
  }
}

void ReadDriverTables(ByteCursor& in, uint64_t names, uint64_t figures, ZruTables& z) {
  ReadDriverNames(in, names, z);
  for (int k = 0; k < DRIVER_TABLE_ENTRIES; ++k) {
    z.performanceRace[k] = in.U16(figures + 2 * k);
    z.performanceQualifying[k] = in.U16(figures + 80 + 2 * k);
    z.ability[k] = in.U16(figures + 160 + 2 * k);
  }
}

void ReadLayoutA(ByteCursor& in, uint64_t block, ZruTables& z) {
  ReadTeamTables(in, block, z);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    z.carNumber[t][0] = in.U16(block + 800 + 2 * t);
    z.carNumber[t][1] = in.U16(block + 840 + 2 * t);
  }
  ReadDriverTables(in, block + 880, block + 1840, z);
}

void ReadLayoutB(ByteCursor& in, uint64_t block, ZruTables& z) {
  ReadTeamTables(in, block, z);
  z.hasSFlags = true;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    z.carNumber[t][0] = in.U8(block + 1060 + t);
    z.carNumber[t][1] = in.U8(block + 1080 + t);
    z.sFlag[t][0] = in.U8(block + 1140 + t);
    z.sFlag[t][1] = in.U8(block + 1160 + t);
  }
  ReadDriverTables(in, block + 1180, block + 2140, z);
}

// Locates the team block and the zero-number flag of the kind, and reads the tables.
bool ReadKind(ByteCursor& in, int kind, ZruTables& z) {
  if (kind == ZRU_KIND_100) {
    z.zeroNumberFlag = in.U8(4) == 0;
    ReadLayoutA(in, KIND_100_BLOCK, z);
    return !in.failed;
  }
  if (kind == ZRU_KIND_120) {
    z.zeroNumberFlag = in.U8(4) != 0;
    ReadLayoutB(in, in.U8(5) ? KIND_120_LATE_BLOCK : KIND_100_BLOCK, z);
    return !in.failed;
  }
  const uint8_t subVersion = in.U8(9);
  const uint32_t where = in.U32(85);
  if (in.failed) return false;
  uint64_t block = where;
  if (kind == ZRU_KIND_160) {
    z.zeroNumberFlag = in.U8(where) != 0;
    block = uint64_t{where} + 1;
  }
  ReadLayoutB(in, block, z);
  if (kind == ZRU_KIND_170) z.zeroNumberFlag = in.U8(block + 2420) != 0;
  if (kind == ZRU_KIND_180) {
    z.zeroNumberFlag = in.U8(89) != 0 && in.U16(uint64_t{in.U32(90)} + 316) != 0;
    if (subVersion >= 4) {  // later editors repeat the names, the ones that count
      ReadNames(in, block + 2420, z.teamName);
      ReadNames(in, block + 2680, z.engineName);
      ReadDriverNames(in, block + 2940, z);
    }
  }
  return !in.failed;
}

// The car that driver number k (1..40) drives: the first car, teams in order and the first slot
// before the second, that carries the number; -1 when none does.
int CarOfDriverNumber(const ZruTables& z, int k) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int slot = 0; slot < 2; ++slot)
      if (z.carNumber[t][slot] == k) return 2 * t + slot;
  return -1;
}

void StoreTables(const ZruTables& z, TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    TeamRecord& team = teams[t];
    std::memcpy(team.teamName, z.teamName[t], ZRU_TEAM_NAME_SIZE);
    std::memcpy(team.engineName, z.engineName[t], ZRU_TEAM_NAME_SIZE);
    team.enginePowerRace = ClampUnsigned(z.powerRace[t], ENGINE_POWER_CEILING);
    team.enginePowerQualifying = ClampUnsigned(z.powerQualifying[t], ENGINE_POWER_CEILING);
    team.failureProbability = ClampUnsigned(z.failure[t], FIGURE_CEILING);
    for (int slot = 0; slot < 2; ++slot) {
      team.carNumber[slot] = z.carNumber[t][slot];
      // The format knows the flag as set or not: any other byte than 0 is set, stored as 1.
      if (z.hasSFlags) team.driver[slot].sFlag = z.sFlag[t][slot] != 0 ? 1 : 0;
    }
  }
  for (int k = 1; k <= DRIVER_TABLE_ENTRIES; ++k) {
    const int car = CarOfDriverNumber(z, k);
    if (car < 0) continue;  // a driver without a car in this game
    DriverBlock& d = teams[car / 2].driver[car % 2];
    const int e = k - 1;
    std::memcpy(d.name, z.driverName[e], ZRU_DRIVER_NAME_SIZE);
    d.performanceRace = ClampUnsigned(ConvertOldPerformance(z.performanceRace[e]), FIGURE_CEILING);
    d.performanceQualifying = ClampUnsigned(ConvertOldPerformance(z.performanceQualifying[e]), FIGURE_CEILING);
    d.abilityRace = ClampAbility(ConvertOldAbility(z.ability[e]));
    d.abilityQualifying = d.abilityRace;
  }
  if (z.zeroNumberFlag) ApplyZeroNumberFlag(teams);
}

int KindOfHeader(const uint8_t* bytes, size_t size) {
  char text[8] = {};
  std::memcpy(text, bytes, std::min<size_t>(size, 7));
  const std::string header = Cp1252Upper(text);
  if (header == "SET") return ZRU_KIND_100;
  if (header == "120") return ZRU_KIND_120;
  if (header != "KESTRIN" || size < 9) return ZRU_KIND_UNKNOWN;
  const int version = bytes[7] | bytes[8] << 8;
  if (version == 160 || version == 170 || version == 180) return version;
  return ZRU_KIND_UNKNOWN;
}

bool ReadZruBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  uint64_t size = 0;
  if (!FileSizeOf(path, size) || size > ZRU_SIZE_LIMIT) return false;
  return ReadWholeFile(path, bytes);
}

}  // namespace

int IdentifyZruFile(const std::string& path) {
  uint8_t head[9] = {};
  uint64_t size = 0;
  if (!FileSizeOf(path, size)) return ZRU_KIND_UNKNOWN;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(size, sizeof head));
  if (n > 0 && !ReadFileRange(path, 0, head, n)) return ZRU_KIND_UNKNOWN;
  const int kind = KindOfHeader(head, n);
  if (kind == ZRU_KIND_UNKNOWN || !VerifyFileChecksum(path)) return ZRU_KIND_UNKNOWN;
  return kind;
}

bool ReadZruFile(const std::string& path, TeamRecord* teams) {
  const int kind = IdentifyZruFile(path);
  if (kind == ZRU_KIND_UNKNOWN) return false;
  std::vector<uint8_t> bytes;
  if (!ReadZruBytes(path, bytes) || bytes.size() < CHECKSUM_TRAILER_SIZE) return false;
  // A file that passes the checksum can still be too short for its layout: the cursor refuses
  // any read past the data, and then the whole file is refused.
  ByteCursor in{bytes, bytes.size() - CHECKSUM_TRAILER_SIZE};
  ZruTables z;
  if (!ReadKind(in, kind, z)) return false;
  StoreTables(z, teams);
  return true;
}
