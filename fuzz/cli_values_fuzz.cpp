// Fuzzing the text that velarik-cli and the pages turn into values: the JSON files of the damage,
// driver-aids and camera "set" commands, the transfer's "--only" item list, the information-text
// files the editor loads, and the numbers typed into the performance grid's cells. Byte 0 picks
// which; the rest is the text.
// Invariants: values taken are inside the editors' ranges; an item list either fails naming what
// it did not know or sets only option bytes 0/1; an information text never exceeds the car set's
// room once stored; a cell stores the value it shows afterwards, inside the field's range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The readers belong to velarik-cli, not to the core: the target builds them in.
#include "fuzz_check.h"
#include "../cli/json_reader.cpp"
#include "../cli/tool_values.cpp"
#include "carset_file/info_text_file.h"
#include "document/app_state.h"
#include "resources/ids_info.h"
#include "teams/performance.h"
#include "transfer/transfer_options.h"

namespace {

void ToolValues(std::string_view text) {
  JsonValue root;
  std::string problem;
  if (!ParseJson(text, root, problem)) return;
  DamageSettings damage;
  if (DamageFromJson(root, damage, problem))
    for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) Check(damage.values[i] <= DamageValueMaximum(i));
  DriverAidLevels aids;
  if (AidsFromJson(root, aids, problem))
    for (uint16_t word : aids.words) Check((word & ~DRIVER_AID_ALL_BITS) == 0);
  CameraSettings cameras;
  if (CamerasFromJson(root, cameras, problem))
    for (const auto& camera : cameras.values)
      for (int v = 0; v < CAMERA_VALUE_COUNT; ++v)
        Check(camera[v] >= CameraRangeOf(v).minimum && camera[v] <= CameraRangeOf(v).maximum);
}

void TransferItems(std::string_view text) {
  static uint8_t options[TRANSFER_OPTIONS_SIZE];
  std::memset(options, 0, sizeof options);
  std::string error;
  if (!ParseTransferItems(std::string(text), options, error)) {
    Check(!error.empty());
    return;
  }
  for (uint8_t b : options) Check(b <= 1);
}

void InfoText(std::string_view bytes) {
  const std::string shown = InfoTextFromFileBytes(bytes);
  Check(shown.find('\0') == std::string::npos);
  const std::string stored = StoredInfoText(shown);
  Check(stored.size() <= INFO_TEXT_LIMIT);
  // What fits is kept as shown.
  if (shown.size() <= INFO_TEXT_LIMIT) Check(stored == shown);
}

void TypedCell(std::string_view data) {
  if (data.size() < 2) return;
  const int view = static_cast<uint8_t>(data[0]) % PERF_VIEW_COUNT;
  const int control = (data[1] & 1 ? 500 : 400) + static_cast<uint8_t>(data[1]) / 2 % 22;
  const std::string_view text = data.substr(2);
  ParseCellNumber(text, true);
  ParseCellNumber(text, false);
  ParseStepText(text);
  static TeamRecord teams[TEAM_RECORD_COUNT];
  std::memset(teams, 0, sizeof teams);
  if (!GridCellOf(view, control).valid) return;
  const int stored = StoreGridCell(teams, view, control, text);
  Check(GridCellValue(teams, view, control) == stored);
  Check(stored >= -32767 && stored <= 32767);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: ToolValues(text); break;
    case 1: TransferItems(text); break;
    case 2: InfoText(text); break;
    default: TypedCell(text); break;
  }
  return 0;
}
