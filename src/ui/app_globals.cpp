/*
 * Keeps the one program state, built when App is first called.
 */
#include "ui/app_globals.h"

AppState& App() {
  static AppState state{};
  return state;
}
