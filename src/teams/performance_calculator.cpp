// The relative lap-time calculator: every car's time from its engine power and its driver's
// performance, the field in order, and the gaps as the page shows them.
#include <algorithm>
#include <cstring>

#include "document/bounded_text.h"
#include "teams/performance.h"
#include "text/display_format.h"
#include "text/text_encoding.h"

namespace {

// The i686 build computes on the x87 unit, which keeps more precision than a float holds unless a
// value really goes through memory; storing through a volatile makes both builds round alike.
float AsSingle(double value) {
  volatile float stored = static_cast<float>(value);
  return stored;
}

std::string FieldText(const char* field, size_t capacity) {
  return std::string(field, BoundedTextLength(field, capacity));
}

std::string LabelOf(const TeamRecord& team, int slot, int labels, const CalculatorFormats& formats) {
  if (labels == CALC_LABEL_TEAMS)
    return FormatDisplayText(formats.teamLabel,
                             {static_cast<int>(team.carNumber[slot]), FieldText(team.teamName, TEAM_NAME_CAPACITY)});
  return FieldText(team.driver[slot].name, DRIVER_NAME_CAPACITY);
}

// Labels compare as the program's case-insensitive comparison does: byte by byte after folding
// Windows-1252 letters to lower case.
bool LabelLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(Cp1252ToLower(a[i]));
    const auto cb = static_cast<unsigned char>(Cp1252ToLower(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

}  // namespace

float RelativeLapTime(int enginePower, int performance) {
  return AsSingle(enginePower * -0.1 * 0.4575 + performance * -0.01 * 0.4425);
}

std::vector<RankRow> ComputeRanking(const TeamRecord* teams, int mode, int labels, const CalculatorFormats& formats) {
  std::vector<RankRow> rows;
  rows.reserve(CAR_COUNT);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const TeamRecord& team = teams[t];
    for (int slot = 0; slot < 2; ++slot) {
      const DriverBlock& driver = team.driver[slot];
      RankRow row;
      row.team = t;
      row.slot = slot;
      const int power = mode == CALC_RACE ? team.enginePowerRace : team.enginePowerQualifying;
      const int performance = mode == CALC_RACE ? driver.performanceRace : driver.performanceQualifying;
      row.time = RelativeLapTime(power, performance);
      row.label = LabelOf(team, slot, labels, formats);
      rows.push_back(std::move(row));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) {
    if (a.time != b.time) return a.time < b.time;
    return LabelLess(a.label, b.label);
  });

  const float fastest = rows.front().time;
  std::string previousGap;
  for (size_t i = 0; i < rows.size(); ++i) {
    RankRow& row = rows[i];
    row.gap = static_cast<double>(AsSingle(static_cast<double>(row.time) - fastest)) * 0.9224 * (4.0 / 7.0);
    const std::string gapText = FormatDisplayText(formats.gap, {row.gap});
    // A car level with the one before it shares its place: "= " and no gap of its own.
    const bool level = i > 0 && gapText == previousGap;
    row.rank = level ? formats.equalRank : FormatDisplayText(formats.rank, {static_cast<int>(i + 1)});
    row.gapText = level || i == 0 ? std::string() : gapText;
    previousGap = gapText;
  }
  return rows;
}
