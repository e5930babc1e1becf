/*
 * Turns a car-set file into document content by laying the file's data over a staged copy of the
 * document and copying that back once nothing more can be refused. LoadCarSet drives it:
 * OpenCheckedCarSet vets the file, StageFrom fills a LoadStaging, ReadEverything overlays it and
 * Commit publishes it. Pixels are read just for the helmet sheets; the other slots are probed for
 * whether the file stores, implies or lacks an image. The steps of ReadEverything depend on each
 * other: fill-ins use the decoded team data, and the format 100 clean-up uses the probed car
 * states.
 */
#include "carset_file/carset_load.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "carset_file/carset_team_stream.h"
#include "document/bounded_text.h"
#include "document/carset_checksum.h"
#include "document/carset_ids.h"
#include "document/number_placement.h"
#include "graphics/byte_cursor.h"
#include "platform/file_system.h"
#include "platform/work_files.h"

namespace {

constexpr size_t HELMET_SHEETS_SIZE = HELMET_SOFTWARE_DIB_SIZE + HELMET_HARDWARE_DIB_SIZE;
// Indexed by GraphicsVariant: the software sheet starts at 0 and the hardware sheet follows it
// directly. Commit copies both in one piece, so app.helmetImages has the same layout.
constexpr size_t HELMET_OFFSET[2] = {0, HELMET_SOFTWARE_DIB_SIZE};

// Everything a load produces, kept aside until the whole file has been read.
// The helmet sheets of a load are staged in one buffer kept from load to load: a third of a
// megabyte taken and given back at each load was most of what a small load cost.
std::vector<uint8_t>& HelmetStagingBuffer() {
  // One buffer per thread, so loads on different threads do not share it. It still holds the
  // previous load's sheets until ReadHelmets clears it.
  static thread_local std::vector<uint8_t> buffer;
  return buffer;
}

// StageFrom must run before the readers, because teams is empty until then and they index it up to
// TEAM_COUNT.
struct LoadStaging {
  std::vector<TeamRecord> teams;
  TyreSet tyres[TYRE_SET_COUNT];
  PitStandSlot pitStands[PIT_STAND_COUNT];
  SeasonSettings season;
  // A reference, not a copy: two LoadStaging objects alive on one thread would overwrite each
  // other's sheets.
  std::vector<uint8_t>& helmets = HelmetStagingBuffer();
  uint32_t helmetsPresent[2] = {0, 0};
  std::string infoText;
  bool hasInfoText = false;
};

// Recomputes the checksum from the open file and compares it with the trailer stored at the
// content end. A read that fails counts as damage, just like a mismatch.
unsigned CheckTrailer(const CarSetFileView& view) {
  CarSetTrailer computed;
  uint8_t stored[CARSET_TRAILER_SIZE];
  if (!CarSetChecksumOfFile(view.file, view.length, computed)) return IDS_CARSET_CORRUPT;
  if (!SeekTo(view.file, CarSetContentEnd(view)) ||
      ReadSome(view.file, stored, sizeof stored) != sizeof stored)
    return IDS_CARSET_CORRUPT;
  return DecodeCarSetTrailer(stored) == computed ? 0 : IDS_CARSET_CORRUPT;
}

// The order of the checks decides which message the user gets. The version is judged before the
// size, so a short file of an unsupported version is reported for its version and not as corrupt.
unsigned CheckOpenFile(const std::string& path, CarSetFileView& view) {
  uint64_t length = 0;
  if (!FileSizeOf(path, length)) return IDS_CARSET_CANNOT_OPEN;
  view.length = length;
  // A file shorter than the header gives a smaller count instead of an error here; the tests below
  // use it to avoid judging bytes that were not read.
  const size_t got = ReadSome(view.file, view.header, CARSET_HEADER_SIZE);
  if (!HasCarSetMagic(view.header, got)) return IDS_CARSET_NOT_VELARIK;
  if (got < CARSET_REVISION_OFFSET) return IDS_CARSET_NOT_VELARIK;  // no version to read
  if (const unsigned refused = CarSetVersionMessage(CarSetVersionOf(view))) return refused;
  if (got < CARSET_HEADER_SIZE || view.length < CARSET_MINIMUM_SIZE) return IDS_CARSET_CORRUPT;
  return CheckTrailer(view);
}

// --- Staged reads ------------------------------------------------------------------------------

bool ReadTeamData(const CarSetFileView& view, LoadStaging& staged, bool& teamsRead) {
  // A count of 0 means that the file has no team data. That is a success, and teamsRead tells
  // ApplyFormatFillIns not to put defaults over the records kept from the document.
  const CarSetDirectoryEntry entry = GetDirectoryEntry(view.header, CARSET_DIR_TEAM_DATA);
  teamsRead = entry.count != 0;
  if (!teamsRead) return true;  // the team records keep their content
  const uint64_t end = CarSetContentEnd(view);
  // The stream must start after the header and before the trailer, which also keeps the
  // subtraction below from wrapping.
  if (entry.offset < CARSET_HEADER_SIZE || entry.offset >= end) return false;
  // No stream length is taken from the directory, so this reads the rest of the content up to the
  // longest possible stream. Bytes after the real end of the stream do no harm, as the decoder
  // stops by itself.
  const size_t size = static_cast<size_t>(std::min<uint64_t>(end - entry.offset, TEAM_STREAM_READ_LIMIT));
  std::vector<uint8_t> stream(size);
  if (!ReadCarSetRange(view, entry.offset, stream.data(), size)) return false;
  const uint16_t version = CarSetVersionOf(view);
  return DecodeTeamStream(stream.data(), size, FeaturesOf(version, CarSetRevisionOf(view)),
                          staged.teams.data(), staged.tyres, staged.season);
}

bool ReadInfoText(const CarSetFileView& view, LoadStaging& staged) {
  const CarSetDirectoryEntry entry = GetDirectoryEntry(view.header, CARSET_DIR_INFO_TEXT);
  staged.hasInfoText = entry.count != 0;
  if (!staged.hasInfoText) return true;
  uint8_t header[CARSET_INFO_TEXT_HEADER_SIZE];
  if (entry.offset < CARSET_HEADER_SIZE || !ReadCarSetRange(view, entry.offset, header, sizeof header))
    return false;
  // A length past the end of the file is cut to what the file holds.
  const uint64_t textOffset = uint64_t{entry.offset} + CARSET_INFO_TEXT_HEADER_SIZE;
  const uint64_t available = CarSetContentEnd(view) - textOffset;
  // The stated length sits after the first header byte. The smallest of the three values wins:
  // with 900 stated, 300 available and a limit above both, 300 bytes are read. Comparing as 64-bit
  // values keeps a huge stated length from being cut before the comparison.
  const size_t length = static_cast<size_t>(
      std::min<uint64_t>({GetU32(header + 1), CARSET_INFO_TEXT_LIMIT, available}));
  staged.infoText.assign(length, '\0');
  return ReadCarSetRange(view, textOffset, staged.infoText.data(), length);
}

// A failed probe also ends up as SLOT_EMPTY; ProbeState reports the failure separately through its
// return value.
uint16_t StateOfProbe(CarSetImageResult probe) {
  switch (probe) {
    case CARSET_IMAGE_STORED: return SLOT_CARSET;
    case CARSET_IMAGE_CONVERTED: return SLOT_CONVERTED;
    default: return SLOT_EMPTY;
  }
}

// A slot recorded as converted needs a partner with pixels of its own to be made from.
void DropOrphanConversions(uint16_t (&states)[2]) {
  // {CONVERTED, CARSET} stays as it is, while {CONVERTED, EMPTY} becomes {EMPTY, EMPTY}. With both
  // converted, the first is emptied for lack of a stored partner, then the second for the same
  // reason.
  for (int v = 0; v < 2; ++v)
    if (states[v] == SLOT_CONVERTED && states[1 - v] != SLOT_CARSET) states[v] = SLOT_EMPTY;
}

bool ProbeState(const CarSetFileView& view, uint16_t version, CarSetSection section, int index,
                GraphicsVariant variant, uint16_t& state) {
  // CARSET_PROBE asks just for the result, so no pixel buffer is passed.
  const CarSetImageResult probe = ReadCarSetImageFrom(view, version, section, index, variant, CARSET_PROBE, nullptr);
  state = StateOfProbe(probe);
  return probe != CARSET_IMAGE_FAILED;
}

bool ProbePair(const CarSetFileView& view, uint16_t version, CarSetSection section, int index,
               uint16_t (&states)[2]) {
  const bool ok = ProbeState(view, version, section, index, VARIANT_SOFTWARE, states[0]) &&
                  ProbeState(view, version, section, index, VARIANT_HARDWARE, states[1]);
  DropOrphanConversions(states);
  return ok;
}

// After the first failure the remaining probes are skipped and their states keep the document's
// values. That is harmless, since ReadEverything then gives up the whole staging.
bool ProbeSlots(const CarSetFileView& view, LoadStaging& staged) {
  const uint16_t version = CarSetVersionOf(view);
  bool ok = true;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    TeamRecord& team = staged.teams[t];
    ok = ok && ProbePair(view, version, SECTION_CARS, t, team.carState);
    ok = ok && ProbePair(view, version, SECTION_COCKPITS, t, team.cockpitState);
    ok = ok && ProbePair(view, version, SECTION_PIT_CREWS, t, team.pitCrewState);
    // Driver menus, like the rain tyres below, have a single state, taken from the hardware
    // variant, so there is no pair to reconcile.
    ok = ok && ProbeState(view, version, SECTION_DRIVER_MENUS, t, VARIANT_HARDWARE, team.driverMenuState);
  }
  for (int k = 0; k < TYRE_SET_COUNT; ++k) {
    TyreSet& set = staged.tyres[k];
    ok = ok && ProbePair(view, version, SECTION_TYRE_TEXTURES, k, set.textureState);
    ok = ok && ProbeState(view, version, SECTION_RAIN_TYRES, k, VARIANT_HARDWARE, set.rainState);
  }
  for (int v = 0; v < 2; ++v) {
    uint16_t helmet = SLOT_EMPTY;  // read below; a table outside the file is damage all the same
    ok = ok && ProbeState(view, version, SECTION_HELMETS, 0, static_cast<GraphicsVariant>(v), helmet);
  }
  // The two pit-stand variants are separate records with one state each, so they are probed as a
  // local pair and then handed out. PIT_STAND_COUNT must not exceed the two entries here.
  uint16_t standStates[2] = {SLOT_EMPTY, SLOT_EMPTY};
  ok = ok && ProbePair(view, version, SECTION_PIT_STANDS, 0, standStates);
  for (int v = 0; v < PIT_STAND_COUNT; ++v) staged.pitStands[v].state = standStates[v];
  return ok;
}

// A helmet sheet the file says it holds must be read: a load that left it out would have the next
// save delete it for good. An absent sheet is cleared.
bool ReadHelmets(const CarSetFileView& view, LoadStaging& staged) {
  // Zeroes both sheets, so nothing of an earlier load shows through for a sheet this file lacks.
  staged.helmets.assign(HELMET_SHEETS_SIZE, 0);
  for (int v = 0; v < 2; ++v) {
    const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
    uint8_t* sheet = staged.helmets.data() + HELMET_OFFSET[v];
    // Probing first tells an absent sheet, which is fine, from a damaged one, which fails the
    // load.
    const CarSetImageResult probe =
        ReadCarSetImageFrom(view, CarSetVersionOf(view), SECTION_HELMETS, 0, variant, CARSET_PROBE, nullptr);
    if (probe == CARSET_IMAGE_FAILED) return false;
    // A converted result counts as absent: only a sheet with stored pixels is marked present.
    staged.helmetsPresent[v] = probe == CARSET_IMAGE_STORED ? 1 : 0;
    if (!staged.helmetsPresent[v]) continue;
    if (ReadCarSetImageFrom(view, CarSetVersionOf(view), SECTION_HELMETS, 0, variant, CARSET_READ, sheet) !=
        CARSET_IMAGE_STORED)
      return false;
  }
  return true;
}

// The paths came from the document through StageFrom and belong to its former images, while the
// slot states now describe the new file.
void ClearPaths(LoadStaging& staged) {
  for (TeamRecord& team : staged.teams) {
    std::memset(team.carPath, 0, sizeof team.carPath);
    std::memset(team.cockpitPath, 0, sizeof team.cockpitPath);
    std::memset(team.pitCrewPath, 0, sizeof team.pitCrewPath);
    std::memset(team.driverMenuPath, 0, sizeof team.driverMenuPath);
  }
  for (TyreSet& set : staged.tyres) {
    std::memset(set.texturePath, 0, sizeof set.texturePath);
    std::memset(set.rainPath, 0, sizeof set.rainPath);
  }
  for (PitStandSlot& stand : staged.pitStands) std::memset(stand.path, 0, sizeof stand.path);
}

bool ReadEverything(const CarSetFileView& view, LoadStaging& staged) {
  const uint16_t version = CarSetVersionOf(view);
  bool teamsRead = false;
  if (!ReadTeamData(view, staged, teamsRead)) return false;
  // Must follow ReadTeamData, because the fill-ins derive colours and level names from what was
  // just decoded.
  ApplyFormatFillIns(FeaturesOf(version, CarSetRevisionOf(view)), version == CARSET_VERSION_100,
                     teamsRead, staged.teams.data(), staged.season);
  if (!ProbeSlots(view, staged)) return false;
  ClearPaths(staged);
  // Has to wait for ProbeSlots: before it, carState still describes the old document.
  if (version == CARSET_VERSION_100) {
    // Format 100 stores no placement: the defaults only make sense for a team with a car.
    for (TeamRecord& team : staged.teams)
      if (team.carState[0] == SLOT_EMPTY && team.carState[1] == SLOT_EMPTY) {
        ClearNumberPlacement(team);
        team.numberPlacementSet = 0;
      }
  }
  if (!ReadHelmets(view, staged)) return false;
  return ReadInfoText(view, staged);
}

// Starting from the document's own values is what lets a file without team data leave names, tyres
// and season untouched. The information text is not copied, so a file without one clears it.
void StageFrom(const AppState& app, LoadStaging& staged) {
  staged.teams.assign(app.teams, app.teams + TEAM_COUNT);
  std::memcpy(staged.tyres, app.tyres, sizeof staged.tyres);
  std::memcpy(staged.pitStands, app.pitStands, sizeof staged.pitStands);
  staged.season = *app.season;
}

// Nothing here can fail: the load is complete once this starts.
void Commit(AppState& app, const LoadStaging& staged, const std::string& path, uint16_t version) {
  std::copy(staged.teams.begin(), staged.teams.end(), app.teams);
  std::memcpy(app.tyres, staged.tyres, sizeof staged.tyres);
  std::memcpy(app.pitStands, staged.pitStands, sizeof staged.pitStands);
  *app.season = staged.season;
  std::memcpy(app.helmetImages, staged.helmets.data(), HELMET_SHEETS_SIZE);
  app.helmetsPresent[0] = staged.helmetsPresent[0];
  app.helmetsPresent[1] = staged.helmetsPresent[1];
  // Zeroing the whole field first removes the tail of a longer old text and leaves the new one
  // terminated, provided that CARSET_INFO_TEXT_LIMIT stays below INFO_TEXT_CAPACITY.
  std::memset(app.infoText, 0, INFO_TEXT_CAPACITY);
  std::memcpy(app.infoText, staged.infoText.data(), staged.infoText.size());
  app.hasInfoText = staged.hasInfoText ? 1 : 0;
  app.documentVersion = version;
  app.documentModified = 0;
  CopyBoundedText(app.documentPath, PATH_CAPACITY, path);
}

}  // namespace

unsigned OpenCheckedCarSet(const std::string& path, CarSetFileView& view) {
  view = CarSetFileView{};
  view.file = OpenFile(path, FILE_READ);
  if (!view.file) return IDS_CARSET_CANNOT_OPEN;
  const unsigned message = CheckOpenFile(path, view);
  // Closing here means that a caller owns an open file exactly when the result is 0.
  if (message != 0) CloseCarSetView(view);
  return message;
}

bool LoadCarSet(AppState& app, const std::string& path) {
  app.pendingMessage = 0;
  // One place of PATH_CAPACITY is needed for the NUL. Refusing longer paths here means that the
  // path Commit copies always fits.
  if (path.size() > PATH_CAPACITY - 1) {
    // The document could not name its own file, and SLOT_CARSET images would be read elsewhere.
    app.pendingMessage = IDS_CARSET_CANNOT_OPEN;
    return false;
  }
  CarSetFileView view;
  if (const unsigned message = OpenCheckedCarSet(path, view)) {
    app.pendingMessage = message;
    return false;
  }
  unsigned failure = 0;
  try {
    LoadStaging staged;
    StageFrom(app, staged);
    if (ReadEverything(view, staged))
      Commit(app, staged, path, CarSetVersionOf(view));
    else
      failure = IDS_CARSET_CORRUPT;
  } catch (const std::bad_alloc&) {
    failure = IDS_CARSET_OUT_OF_MEMORY;  // the temporaries of the load did not fit; nothing changed
  }
  // Placed after the try block so that a success, a refused file and a failed allocation all close
  // the file here.
  CloseCarSetView(view);
  app.pendingMessage = failure;
  return failure == 0;
}
