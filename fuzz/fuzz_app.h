#pragma once
// The program's state for targets that work on a document: allocated once per fuzzing process
// with a new car set, and a snapshot of the document's blocks to tell whether an operation that
// failed left it as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/app_state.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"

inline AppState& FuzzApp() {
  static AppState app{};
  static const bool allocated = [] {
    const bool ok = AllocateAppState(app, "C:\\Velarik\\VELARIK.EXE", TimeOfDay{1, 2, 3, 4});
    if (ok) NewCarSet(app);
    return ok;
  }();
  if (!allocated) __builtin_trap();
  return app;
}

// The document's blocks, copied into `s` (kept between inputs by the caller: a fresh megabyte for
// every input was much of a fuzzer's time).
inline void SnapshotDocument(const AppState& app, std::vector<uint8_t>& s) {
  s.clear();
  auto add = [&](const void* p, size_t n) {
    s.insert(s.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  };
  add(app.teams, sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  add(app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT);
  add(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  add(app.season, sizeof(SeasonSettings));
  add(app.infoText, INFO_TEXT_CAPACITY);
  add(app.helmetsPresent, sizeof app.helmetsPresent);
  add(app.helmetImages, HELMET_IMAGES_SIZE);
  add(app.documentPath, PATH_CAPACITY);
}
