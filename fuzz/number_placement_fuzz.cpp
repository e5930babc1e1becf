// Fuzzing what the cars and pit-stands pages read from the game executable: a team's two
// number-placement records (120 bytes of i32) and the pit-lane table (11 bytes). Any bytes give
// values inside the fields' ranges and a pit order that is a permutation of 0..10.
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "document/app_state.h"
#include "document/number_placement.h"
#include "game/game_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t PLACEMENT = NUMBER_DESTINATION_BYTES + NUMBER_SOURCE_BYTES;
  if (size >= PLACEMENT) {
    TeamRecord record{};
    DecodeNumberPlacement(data, data + NUMBER_DESTINATION_BYTES, record);
    for (const auto& d : record.numberPlace) Check(d[0] <= NUMBER_LIMIT_X && d[1] <= NUMBER_LIMIT_Y);
    for (const auto& car : record.numberSource)
      for (const auto& r : car)
        Check(r[0] <= NUMBER_LIMIT_X && r[1] <= NUMBER_LIMIT_Y && r[2] <= NUMBER_LIMIT_X && r[3] <= NUMBER_LIMIT_Y);
    data += PLACEMENT;
    size -= PLACEMENT;
  }
  if (size >= TEAM_COUNT) {
    uint8_t order[TEAM_COUNT];
    std::memcpy(order, data, TEAM_COUNT);
    const bool accepted = ValidatePitOrder(order);
    TeamRecord teams[TEAM_COUNT] = {};
    ApplyPitOrder(order, teams);
    bool seen[TEAM_COUNT] = {};
    for (const TeamRecord& t : teams) {
      Check(t.pitPosition < TEAM_COUNT && !seen[t.pitPosition]);
      seen[t.pitPosition] = true;
    }
    if (accepted) Check(std::memcmp(order, data, TEAM_COUNT) == 0);
    uint8_t again[TEAM_COUNT];
    Check(EncodePitOrder(teams, again) && std::memcmp(again, order, TEAM_COUNT) == 0);
  }
  return 0;
}
