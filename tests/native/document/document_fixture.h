#pragma once
// An AppState with every block allocated, for the document tests.
#include <gtest/gtest.h>

#include "document/app_state.h"
#include "document/app_state_lifetime.h"

struct AllocatedApp {
  AppState app{};
  AllocatedApp() {
    EXPECT_TRUE(AllocateAppState(app, "C:\\Jeux\\Velarik\\VELARIK.EXE", TimeOfDay{12, 34, 56, 78}));
  }
  ~AllocatedApp() { FreeAppState(app); }
  AllocatedApp(const AllocatedApp&) = delete;
  AllocatedApp& operator=(const AllocatedApp&) = delete;
};
