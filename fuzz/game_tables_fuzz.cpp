// Fuzzing the team and driver tables of the game executable and the save-state file: any table
// bytes decode into records whose strings are terminated inside their fields; records that encode
// again give bytes that decode to the same records (the codecs' clamping is stable). The first
// byte picks the table; the rest are its bytes, cut or padded with zeros to its size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "document/app_state.h"
#include "game/game_table_codecs.h"

namespace {

bool Terminated(const char* field, size_t capacity) { return std::memchr(field, 0, capacity) != nullptr; }

// A fresh set of records with terminated strings, as a car set holds them.
void ResetTeams(TeamRecord* teams) {
  std::memset(teams, 0, sizeof(TeamRecord) * TEAM_COUNT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<GameTable>& exe = ExeGameTables();
  const std::vector<GameTable>& save = SaveGameTables();
  const size_t pick = data[0] % (exe.size() + save.size());
  const GameTable& table = pick < exe.size() ? exe[pick] : save[pick - exe.size()];
  std::vector<uint8_t> bytes(table.size, 0);
  std::memcpy(bytes.data(), data + 1, std::min(size - 1, table.size));

  static TeamRecord teams[TEAM_COUNT], again[TEAM_COUNT];
  ResetTeams(teams);
  table.decode(bytes.data(), teams);
  for (const TeamRecord& team : teams) {
    Check(Terminated(team.teamName, TEAM_NAME_CAPACITY) && Terminated(team.engineName, TEAM_NAME_CAPACITY));
    for (const DriverBlock& d : team.driver) Check(Terminated(d.name, DRIVER_NAME_CAPACITY) && d.sFlag <= 1);
  }
  std::vector<uint8_t> encoded(bytes);  // encoders leave the bytes they do not own as they were
  if (!table.encode(teams, encoded.data())) return 0;
  std::memcpy(again, teams, sizeof teams);
  table.decode(encoded.data(), again);
  Check(std::memcmp(again, teams, sizeof teams) == 0);
  return 0;
}
