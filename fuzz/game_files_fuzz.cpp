// Fuzzing the game folder's two files as the program reads them from disk: recognising the
// executable's build and the save-state file (its size and checksum trailer), the team and driver
// tables of both, the car-number placement, and the values of the damage, driver-aids and camera
// editors and of the season (power mode, points, opposition spread).
//
// The executable is some megabytes long, so the input does not hold the files: it holds the bytes
// of the places the program reads, and the files are made around them (holes elsewhere). Byte 0
// chooses the build and layout and which first checks are met; byte 1 and 2 where the executable
// is cut short when it is to be; the rest fills the executable's places, then the save-state
// file's, in the order of the lists below.
// Invariants: a read either fails and leaves what it was given as it was, or gives values inside
// their fields' ranges (strings terminated inside their fields).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/app_state_lifetime.h"
#include "document/number_placement.h"
#include "fuzz_folder.h"
#include "game/camera_table.h"
#include "game/damage_table.h"
#include "game/driver_aids_table.h"
#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "game/game_layout.h"
#include "game/game_tables.h"
#include "game/number_placement_exe.h"
#include "platform/file_system.h"
#include "season/misc.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool Terminated(const char* field, size_t capacity) { return std::memchr(field, 0, capacity) != nullptr; }

struct Place {
  BuildOffsets where;
  size_t size;
};

// The executable's places; the signature first.
const Place EXE_PLACES[] = {
    {EXE_SIGNATURE, EXE_SIGNATURE_SIZE},
    {EXE_DRIVER_NAMES, 22 * 24},
    {EXE_TEAM_NAMES, 11 * 13},
    {EXE_ENGINE_NAMES, 11 * 13},
    {EXE_CAR_NUMBERS, 22},
    {EXE_DRIVER_CODES, 22},
    {EXE_POWER_QUALIFYING, 22},
    {EXE_POWER_RACE, 22},
    {EXE_PERFORMANCE, 88},
    {EXE_ABILITY, 88},
    {EXE_FAILURE, 22},
    {EXE_TYRES, 44},
    {EXE_PIT_CREW_COLOURS, 176},
    {EXE_PIT_ORDER, 11},
    {EXE_POWER_MODE_FIRST, 1},
    {EXE_POINTS, 22},
    {EXE_NUMBER_SOURCES, NUMBER_SOURCES_RECORD_SIZE * TEAM_COUNT},
    {EXE_NUMBER_DESTINATIONS, NUMBER_DESTINATIONS_RECORD_SIZE * TEAM_COUNT},
    {EXE_DAMAGE_CHAIN, 86},  // the last coefficient at + 84
    {EXE_CAR_REBOUND, 17},  // car rebound, wall damage and car damage together
    {EXE_WALL_REBOUND, 2},
    {EXE_DRIVER_AIDS, 2 * DRIVER_AID_LEVELS},
    {EXE_CAMERAS, 2 * CAMERA_COUNT * CAMERA_VALUE_COUNT},
};
constexpr size_t EXE_PLACE_COUNT = sizeof EXE_PLACES / sizeof EXE_PLACES[0];

const Place SAVE_PLACES[] = {
    {SAVE_DRIVER_CODES, 22},       {SAVE_CAR_NUMBERS, 22},  {SAVE_TYRES, 44},
    {SAVE_DRIVER_NAMES, 22 * 24},  {SAVE_TEAM_NAMES, 11 * 13}, {SAVE_ENGINE_NAMES, 11 * 13},
    {SAVE_OPPOSITION_SPREAD, 1},
};

enum InputFlags : uint8_t {
  BUILD_1 = 0x01,           // the executable's places are build 1's (and its signature, if written)
  LAYOUT_1 = 0x02,          // the save-state file is layout 1's size
  KEEP_SIGNATURE = 0x04,    // the build signature is written as the game has it
  SEAL_SAVE_STATE = 0x08,   // the save-state file gets a matching trailer
  CUT_EXECUTABLE = 0x10,    // the executable ends inside one of its places
  ODD_SAVE_SIZE = 0x20,     // the save-state file has a size of bytes 1-2, not a layout's
  NO_SAVE_STATE = 0x40,     // there is no save-state file
  CHECK_TRAILER = 0x80,     // the trailer is also read on its own (each read costs a pass over the file)
};

uint64_t PlaceEnd(const Place& place, int index) { return place.where.offset[index] + place.size; }

// Lays the input's bytes over the places in order; what the input does not reach stays zero.
std::vector<FilePiece> Lay(const Place* places, size_t count, int index, const uint8_t*& data, size_t& size,
                           uint64_t& end) {
  std::vector<FilePiece> pieces;
  for (size_t i = 0; i < count; ++i) {
    const size_t n = std::min(size, places[i].size);
    if (n > 0) pieces.push_back({places[i].where.offset[index], data, n});
    end = std::max(end, PlaceEnd(places[i], index));
    data += n;
    size -= n;
  }
  return pieces;
}

AppState& FuzzApp() {
  static AppState app{};
  static bool allocated = AllocateAppState(app, "C:\\Velarik\\VELARIK.EXE", TimeOfDay{1, 2, 3, 4});
  if (!allocated) __builtin_trap();
  return app;
}

void CheckTeams(const TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    Check(Terminated(teams[t].teamName, TEAM_NAME_CAPACITY) && Terminated(teams[t].engineName, TEAM_NAME_CAPACITY));
    for (const DriverBlock& d : teams[t].driver) Check(Terminated(d.name, DRIVER_NAME_CAPACITY) && d.sFlag <= 1);
  }
}

void ReadTables(AppState& app) {
  static std::vector<uint8_t> before(sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  std::memset(app.teams, 0, sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  if (ReadExeTables(app, GT_ALL)) CheckTeams(ScratchTeams(app));
  if (ReadSaveGameTables(app, GT_SAVE_TABLES)) CheckTeams(ScratchTeams(app));
  std::memset(app.teams, 0, sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  std::memcpy(before.data(), app.teams, before.size());
  if (ImportGameTables(app, GT_ALL))
    CheckTeams(app.teams);
  else
    Check(std::memcmp(before.data(), app.teams, sizeof(TeamRecord) * TEAM_COUNT) == 0);
  for (int team = 0; team < TEAM_COUNT; ++team)
    if (ReadNumberPlacement(app, team)) {
      for (const auto& d : app.teams[team].numberPlace) Check(d[0] <= NUMBER_LIMIT_X && d[1] <= NUMBER_LIMIT_Y);
    }
}

void ReadEditors(const AppState& app) {
  DamageSettings damage, damageBefore;
  std::memset(&damage, 0x5A, sizeof damage);
  damageBefore = damage;
  if (TransferDamageSettings(app, damage, true)) {
    for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) Check(damage.values[i] <= DamageValueMaximum(i));
  } else {
    Check(std::memcmp(&damage, &damageBefore, sizeof damage) == 0);
  }
  DriverAidLevels aids, aidsBefore;
  std::memset(&aids, 0x5A, sizeof aids);
  aidsBefore = aids;
  if (!TransferDriverAids(app, aids, true)) Check(std::memcmp(&aids, &aidsBefore, sizeof aids) == 0);
  CameraSettings cameras, camerasBefore;
  std::memset(&cameras, 0x5A, sizeof cameras);
  camerasBefore = cameras;
  if (TransferCameras(app, cameras, true)) {
    for (const auto& camera : cameras.values)
      for (int v = CAMERA_FIRST_ANGLE; v <= CAMERA_LAST_ANGLE; ++v)
        Check(camera[v] >= -CAMERA_ANGLE_LIMIT && camera[v] <= CAMERA_ANGLE_LIMIT);
  } else {
    Check(std::memcmp(&cameras, &camerasBefore, sizeof cameras) == 0);
  }
}

void ReadSeason(const AppState& app) {
  uint16_t power = 7;
  if (ReadPowerMode(app, power)) Check(power <= 1);
  uint8_t points[POINTS_PLACES];
  std::memset(points, 0xEE, sizeof points);
  if (ReadPoints(app, points)) {
    for (uint8_t p : points) Check(p <= POINTS_MAXIMUM);
  } else {
    for (uint8_t p : points) Check(p == 0xEE);
  }
  SeasonSettings season;
  std::memset(&season, 0x5A, sizeof season);
  ReadSpreadAndNames(app, season);
  Check(season.oppositionSpread <= OPPOSITION_SPREAD_MAXIMUM);
  for (const char* name : season.levelName) Check(Terminated(name, LEVEL_NAME_CAPACITY));
}

// The input that describes an installation's own files (its places read back), for seeds: run with
// VELARIK_SEED_FROM=GAME_FOLDER and VELARIK_SEED_FLAGS=N, the target writes it to stdout and ends.
void WriteSeedFrom(const std::string& gameFolder, uint8_t flags) {
  std::vector<uint8_t> seed = {flags, 0, 0};
  auto add = [&](const std::string& path, const Place* places, size_t count, int index) {
    for (size_t i = 0; i < count; ++i) {
      std::vector<uint8_t> bytes(places[i].size);
      if (!ReadFileRange(path, places[i].where.offset[index], bytes.data(), bytes.size())) __builtin_trap();
      seed.insert(seed.end(), bytes.begin(), bytes.end());
    }
  };
  add(GameExePath(gameFolder), EXE_PLACES, EXE_PLACE_COUNT, flags & BUILD_1 ? 1 : 0);
  add(GameSavePath(gameFolder), SAVE_PLACES, sizeof SAVE_PLACES / sizeof SAVE_PLACES[0], flags & LAYOUT_1 ? 1 : 0);
  std::fwrite(seed.data(), 1, seed.size(), stdout);
  std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* from = std::getenv("VELARIK_SEED_FROM")) {
    const char* flags = std::getenv("VELARIK_SEED_FLAGS");
    WriteSeedFrom(from, static_cast<uint8_t>(flags ? std::atoi(flags) : 0));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const std::string& folder = FuzzFolder("game-files");
  const uint8_t flags = data[0];
  const uint16_t cut = static_cast<uint16_t>(data[1] | data[2] << 8);
  data += 3;
  size -= 3;
  const int build = flags & BUILD_1 ? 1 : 0, layout = flags & LAYOUT_1 ? 1 : 0;

  uint64_t exeEnd = 0;
  std::vector<FilePiece> exe = Lay(EXE_PLACES, EXE_PLACE_COUNT, build, data, size, exeEnd);
  if (flags & KEEP_SIGNATURE)
    exe.push_back({EXE_SIGNATURE.offset[build], reinterpret_cast<const uint8_t*>(EXE_SIGNATURE_BYTES), EXE_SIGNATURE_SIZE});
  exeEnd += 1;  // the build is recognised only in a file longer than its signature's end
  if (flags & CUT_EXECUTABLE) {
    const Place& place = EXE_PLACES[cut % EXE_PLACE_COUNT];
    exeEnd = place.where.offset[build] + (cut >> 8) % (place.size + 1);
  }
  Check(PutSparseFile(folder + "/" + GAME_EXE_NAME, exeEnd, exe));

  uint64_t saveEnd = 0;
  const std::vector<FilePiece> saveState =
      Lay(SAVE_PLACES, sizeof SAVE_PLACES / sizeof SAVE_PLACES[0], layout, data, size, saveEnd);
  const std::string savePath = folder + "/" + GAME_SAVE_NAME;
  if (flags & NO_SAVE_STATE) {
    std::remove(savePath.c_str());
  } else {
    static std::vector<uint8_t> bytes;
    bytes.assign(flags & ODD_SAVE_SIZE ? cut + 80000u : SAVE_FILE_SIZE[layout], 0);
    for (const FilePiece& piece : saveState)
      if (piece.at < bytes.size())
        std::memcpy(bytes.data() + piece.at, piece.data, std::min<uint64_t>(piece.size, bytes.size() - piece.at));
    if (flags & SEAL_SAVE_STATE) {
      const ChecksumTrailer trailer = ChecksumOf(bytes.data(), bytes.size() - CHECKSUM_TRAILER_SIZE);
      const uint8_t sealed[CHECKSUM_TRAILER_SIZE] = {
          static_cast<uint8_t>(trailer.byteSum), static_cast<uint8_t>(trailer.byteSum >> 8),
          static_cast<uint8_t>(trailer.rotating), static_cast<uint8_t>(trailer.rotating >> 8)};
      std::memcpy(bytes.data() + bytes.size() - CHECKSUM_TRAILER_SIZE, sealed, sizeof sealed);
    }
    Check(PutFile(savePath, bytes.data(), bytes.size()));
  }

  AppState& app = FuzzApp();
  std::strcpy(app.gameFolder, folder.c_str());
  app.exeStatus = IdentifyGameExe(folder);
  app.saveStatus = CheckSaveGameFile(folder);
  Check(app.exeStatus == EXE_V100 || app.exeStatus == EXE_V113 || app.exeStatus == EXE_UNKNOWN_VERSION);
  if ((flags & (KEEP_SIGNATURE | CUT_EXECUTABLE)) == KEEP_SIGNATURE) Check(app.exeStatus == build);
  if ((flags & (NO_SAVE_STATE | ODD_SAVE_SIZE | SEAL_SAVE_STATE)) == SEAL_SAVE_STATE) Check(app.saveStatus == layout);
  if (flags & CHECK_TRAILER) {
    ChecksumTrailer stored, computed;
    if (ReadChecksumTrailer(savePath, stored, computed))
      Check(VerifyFileChecksum(savePath) == (stored.byteSum == computed.byteSum && stored.rotating == computed.rotating));
  }

  ReadTables(app);
  ReadEditors(app);
  ReadSeason(app);
  return 0;
}
