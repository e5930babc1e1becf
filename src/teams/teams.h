#pragma once
// The teams page and the team list pane without their windows: the texts they show, the exchange
// of drivers between cars and the scroll-bar arithmetic.
#include <string>

#include "document/app_state.h"

// Hidden texts of the team list template; the defaults are the template's texts.
struct TeamListFormats {
  std::string bothNames = " %s - %s";  // team name, engine name
  std::string oneName = " %s";         // when one of the two is empty
};

// Hidden texts of the teams page template.
struct TeamsPageFormats {
  std::string enginePower = "%d BHP";
  std::string driverEntry = "[%.2d] %s";  // car number, driver name
  std::string sFlagSuffix = " (S)";
  std::string carNumber = "[%.2d]";
};

// The team's button text (Windows-1252): both names, the one that is set, or nothing.
std::string TeamButtonText(const TeamRecord& team, const TeamListFormats& formats = TeamListFormats{});

// The driver-list entry of car c (team c / 2, slot c mod 2): its number and driver, " (S)" when
// the driver's "S" flag is set.
std::string DriverEntryText(const TeamRecord* teams, int car, const TeamsPageFormats& formats = TeamsPageFormats{});
std::string CarNumberEntryText(int number, const TeamsPageFormats& formats = TeamsPageFormats{});
std::string EnginePowerText(int power, const TeamsPageFormats& formats = TeamsPageFormats{});

// Moves the driver of car `a` to car `b` and the other way round: the whole driver blocks change
// places, the car numbers stay with the cars. Nothing happens when a == b.
void ExchangeDrivers(TeamRecord* teams, int a, int b);

// The cars page's focused-field marker follows the team list buttons' focus: a marker 1001..1999
// drops by 1000 when a team button gains the focus, one below 1000 rises by 1000 when it loses it.
int MarkerOnTeamButtonFocus(int marker);
int MarkerOnTeamButtonBlur(int marker);

// Scroll-bar actions, numbered as the window system numbers them (SB_LINELEFT ... SB_ENDSCROLL).
enum ScrollAction : int {
  SCROLL_LINE_LEFT = 0,
  SCROLL_LINE_RIGHT = 1,
  SCROLL_PAGE_LEFT = 2,
  SCROLL_PAGE_RIGHT = 3,
  SCROLL_THUMB_POSITION = 4,
  SCROLL_THUMB_TRACK = 5,
  SCROLL_HOME = 6,
  SCROLL_END = 7,
  SCROLL_END_SCROLL = 8,
};

struct ScrollRange {
  int minimum, maximum, page;
};

// The position a scroll action asks for, from the value the field holds; the thumb actions take
// the thumb's signed 16-bit position. The bar then keeps the result inside its range (ClampToBar).
// Computed in full integers, so an arrow at either end of a bar whose range reaches the 16-bit
// limits keeps the value instead of wrapping round to the other end.
int ScrollTarget(int action, int stored, int thumbPosition, const ScrollRange& range);
int ClampToBar(int position, const ScrollRange& range);

// The teams page's bars.
constexpr ScrollRange ENGINE_POWER_BAR = {0, 1598, 5};
constexpr ScrollRange FAILURE_BAR = {0, 32767, 10};
constexpr ScrollRange PERFORMANCE_BAR = {0, 32767, 10};
constexpr ScrollRange ABILITY_BAR = {-32767, 32767, 10};
