#pragma once
// What an export will change in the game, worked out from the selection before anything is
// written: the ranges of the executable and the save-state file that its tables and settings
// occupy, and every other file it rewrites or creates (JAM files, helmet files, tyre bitmaps and
// tread files, language files and their ".old" copies, the menu archive). The journal keeps the
// original of each, and the dry run lists them.
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"

struct FootprintEntry {
  std::string path;   // full path in the game's form
  bool wholeFile;     // false: `size` bytes at `offset`
  uint64_t offset = 0;
  uint64_t size = 0;
  int step = 0;       // the worker step (1..17, 0 for the preparation) that changes it first
  int lastStep = -1;  // and the last one (-1: `step` alone)
};

// The last step that changes the place.
inline int LastStepOf(const FootprintEntry& entry) { return entry.lastStep < entry.step ? entry.step : entry.lastStep; }

// The places the selected graphic items of `options` write, whatever the car set holds: what a
// page's "Exporter" or the command line's `game put` of one item changes.
std::vector<FootprintEntry> GraphicItemFootprint(AppState& app, const uint8_t* options);

// Whether `box` is in `boxes` (none when null).
bool BoxListed(const std::vector<int>* boxes, int box);

// The entries of an export of `options` (transferOptions) for the car set and game of `app`.
// Ranges of one file are merged where they touch or overlap; each whole file appears once.
// Item boxes in `leaveAlone` (pictures the game already holds) add no file of their own, but a
// car's box still brings its team's number placement when that is selected.
std::vector<FootprintEntry> ExportFootprint(AppState& app, const uint8_t* options,
                                            const std::vector<int>* leaveAlone = nullptr);
