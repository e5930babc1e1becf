// The game's graphics file names and the shapes the program expects of them.
#include "graphics/jam_names.h"

#include "resources/ids_graphics.h"
#include "resources/string_table.h"

namespace {

// The format's "%s" in turn replaced by the two texts; other characters kept.
std::string FormatTwo(const std::string& format, const std::string& first, const std::string& second) {
  std::string out;
  int filled = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // Only the first two "%s" are replaced. A third one, or a "%" at the very end, is copied as it
    // stands. The inserted text is not scanned again, so a "%s" inside the first text cannot use
    // up the second.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && filled < 2) {
      out += filled++ == 0 ? first : second;
      ++i;
      continue;
    }
    out += format[i];
  }
  return out;
}

struct GenericCrewShape {
  int rows;
  int images;
};
// JamId 100-110, Software only.
constexpr GenericCrewShape GENERIC_CREW_SHAPES[] = {
    {189, 3}, {189, 2}, {190, 1}, {156, 2}, {190, 2}, {172, 2},
    {254, 1}, {254, 1}, {164, 2}, {169, 2}, {168, 2},
};

bool SoftwareOnlyShape(int jamId, JamShape& shape) {
  if (jamId >= JAM_ID_GENERIC_CREW_FIRST && jamId <= JAM_ID_GENERIC_CREW_LAST) {
    // The id minus 100 is the index, so id 103 reads {156, 2}. The table needs one row for each id
    // from FIRST to LAST; widening the range without adding rows would read past its end.
    const GenericCrewShape& s = GENERIC_CREW_SHAPES[jamId - JAM_ID_GENERIC_CREW_FIRST];
    shape = JamShape{s.rows, s.images};
    return true;
  }
  switch (jamId) {
    case JAM_ID_CREW_PREVIEW: shape = JamShape{189, 3}; return true;
    case JAM_ID_CREW_JACK1: shape = JamShape{172, 2}; return true;
    case JAM_ID_CREW_JACK2:
    case JAM_ID_CREW_JACK3: shape = JamShape{254, 1}; return true;
    default: break;
  }
  if (IsWheelJam(jamId)) {
    shape = JamShape{256, 1};
    return true;
  }
  return false;
}

}  // namespace

std::string JamBaseName(int jamId) {
  // The range test comes before the cast, as a negative id would turn into a huge unsigned string
  // number.
  if (jamId < 0 || jamId > JAM_ID_TECHJAM_LAST) return {};
  return AnsiString(IDS_JAM_NAME_FIRST + static_cast<unsigned>(jamId));
}

std::string JamPath(const std::string& gameFolder, int jamId, GraphicsVariant variant) {
  if (jamId >= JAM_ID_TECHJAM_FIRST) return {};  // bitmap files: TechJamBitmapPath
  const std::string base = JamBaseName(jamId);
  if (base.empty()) return {};
  return FormatTwo(AnsiString(variant == VARIANT_SOFTWARE ? IDS_JAM_PATH_SOFTWARE : IDS_JAM_PATH_HARDWARE),
                   gameFolder, base);
}

std::string TechJamBitmapPath(const std::string& gameFolder, int jamId) {
  if (jamId < JAM_ID_TECHJAM_FIRST || jamId > JAM_ID_TECHJAM_LAST) return {};
  const std::string base = JamBaseName(jamId);
  std::string format = AnsiString(IDS_JAM_PATH_HARDWARE);
  // The length test keeps the subtraction below from wrapping round to an enormous size.
  if (base.empty() || format.size() < 4) return {};
  // The extension is cut from the format, before the texts go in, so the base name itself is never
  // shortened.
  format.resize(format.size() - 4);
  return FormatTwo(format, gameFolder, base);
}

bool JamKnownShape(int jamId, GraphicsVariant variant, JamShape& shape) {
  if (jamId >= JAM_ID_LIVERY_FIRST && jamId < JAM_ID_LIVERY_FIRST + JAM_TEAM_COUNT) {
    shape = JamShape{384, 3};
    return true;
  }
  if (jamId == JAM_ID_HELMETS_D || jamId == JAM_ID_HELMETS_E) {
    // Both sheets work out at 15 rows for each image: 180 / 12 and 150 / 10.
    shape = jamId == JAM_ID_HELMETS_D ? JamShape{180, 12} : JamShape{150, 10};
    return true;
  }
  if (jamId >= JAM_ID_CREW_FIRST && jamId < JAM_ID_CREW_FIRST + 2 * JAM_TEAM_COUNT) {
    // Two consecutive ids share a team: 27 and 28 both give 7, the team with 255 rows.
    const int team = (jamId - JAM_ID_CREW_FIRST) / 2;
    shape = JamShape{team == JAM_CREW_TALL_TEAM ? 255 : 254, 1};
    return true;
  }
  if (jamId >= JAM_ID_COCKPIT_FIRST && jamId < JAM_ID_COCKPIT_FIRST + JAM_TEAM_COUNT) {
    shape = JamShape{variant == VARIANT_SOFTWARE ? 64 : 256, 1};
    return true;
  }
  if (jamId == JAM_ID_PIT_STANDS) {
    shape = JamShape{176, 11};
    return true;
  }
  // The variant is tested first, so a Hardware id that matched nothing above returns false with
  // the caller's shape unchanged.
  return variant == VARIANT_SOFTWARE && SoftwareOnlyShape(jamId, shape);
}
