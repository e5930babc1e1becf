#include "cli_carset_access.h"

#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "platform/file_system.h"

namespace {
// The car-set file reader and writer are not part of this build yet; until they are, the commands
// that need a car set say so instead of pretending to work on an empty one.
constexpr const char* NOT_AVAILABLE = "car-set files are not available in this build yet";
}  // namespace

bool CliLoadCarSet(AppState& app, const std::string& path, std::string& problem) {
  (void)path;
  if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) {
    problem = "not enough memory";
    return false;
  }
  NewCarSet(app);
  problem = NOT_AVAILABLE;
  return false;
}

bool CliSaveCarSet(AppState& app, const std::string& path, std::string& problem) {
  (void)app;
  (void)path;
  problem = NOT_AVAILABLE;
  return false;
}

void CliReleaseCarSet(AppState& app) { FreeAppState(app); }
