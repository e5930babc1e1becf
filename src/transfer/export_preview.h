#pragma once
// The dry run of an export: every file and range the export would change, and for the data groups
// every field whose value in the game differs from the car set's, with both values. Reads only.
#include <string>
#include <vector>

#include "document/app_state.h"
#include "transfer/export_footprint.h"
#include "transfer/transfer_operations.h"

struct FieldChange {
  std::string file;      // "ZRV.EXE" or "F1GSTATE.SAV"
  std::string group;     // the data group's name ("team-names", "season", ...)
  std::string field;     // "team 3 teamName", "driver 7 name", "points 1"
  std::string oldValue;  // in the game now (Windows-1252 for names)
  std::string newValue;  // what the export writes
};

struct ExportPreview {
  std::vector<FootprintEntry> places;
  std::vector<FieldChange> fields;
};

// With `ops`, the pictures the game already holds are left out of the places, as the export
// leaves them alone.
ExportPreview PreviewExport(AppState& app, const uint8_t* options, const TransferOperations* ops = nullptr);
