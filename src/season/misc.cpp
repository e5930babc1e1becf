/*
 * Moves the season settings between the program's block and the game's files: power mode and
 * points in the executable, the opposition spread in the save-state file, the level name in each
 * language file. Reading gathers everything in a copy and hands it over at the end, while writing
 * goes place by place, so a late failure leaves the earlier places changed. The executable has to
 * be readable and writable for success; a save-state or language file that can't be used gives
 * defaults on reading and is passed over on writing. The last functions only edit values in
 * memory.
 */
#include "season/misc.h"

#include <cstring>
#include <vector>

#include "document/bounded_text.h"
#include "document/document_ids.h"
#include "document/season_defaults.h"
#include "game/exe_access.h"
#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "resources/string_table.h"
#include "season/language_file.h"

namespace {

constexpr unsigned IDS_LANGUAGE_FILE_FIRST = 250;  // "%s\LDATA\english.str" .. (250..257)
constexpr unsigned IDS_BACKUP_SUFFIX = 147;        // ".old"
constexpr size_t PROGRAM_SHORT_NAME_LENGTH = 7;    // "Velarik"

std::string GameFolderOf(const AppState& app) { return app.gameFolder ? std::string(app.gameFolder) : std::string(); }

// --- The save-state file's spread -------------------------------------------------------------

// The layout of the save-state file as it is now: the game rewrites it between runs, so the
// status found at start-up may be stale.
int32_t CurrentSaveLayout(const AppState& app) {
  // A negative status from start-up is final here: the file is checked again only when it was
  // usable then. Callers must test for a negative result before using it as an index.
  if (app.saveStatus < 0 || !app.gameFolder) return -1;
  return CheckSaveGameFile(GameFolderOf(app));
}

uint16_t ReadSpread(const AppState& app) {
  const int32_t layout = CurrentSaveLayout(app);
  if (layout < 0) return DEFAULT_OPPOSITION_SPREAD;
  uint8_t byte = 0;
  if (!ReadFileRange(GameSavePath(GameFolderOf(app)), OffsetFor(SAVE_OPPOSITION_SPREAD, layout), &byte, 1))
    return DEFAULT_OPPOSITION_SPREAD;
  // A larger byte in the file is brought down to the maximum, so the block receives a spread
  // within range.
  return byte > OPPOSITION_SPREAD_MAXIMUM ? OPPOSITION_SPREAD_MAXIMUM : byte;
}

// The byte and the new trailer go in one patch of the file: it never holds a spread without the
// checksum that matches it.
bool WriteSpread(const AppState& app, uint16_t spread) {
  const int32_t layout = CurrentSaveLayout(app);
  if (layout < 0) return false;
  const std::string path = GameSavePath(GameFolderOf(app));
  std::vector<uint8_t> save;
  // The exact size is required before the offset and the trailer's position are used on the
  // buffer; the file may have changed since its layout was determined.
  if (!ReadWholeFile(path, save) || save.size() != SAVE_FILE_SIZE[layout]) return false;
  const size_t at = OffsetFor(SAVE_OPPOSITION_SPREAD, layout);
  uint8_t byte = static_cast<uint8_t>(spread > OPPOSITION_SPREAD_MAXIMUM ? OPPOSITION_SPREAD_MAXIMUM : spread);
  save[at] = byte;
  // The checksum covers everything before the trailer and is taken after the new spread is in the
  // buffer; computed earlier, it would describe the old byte.
  const size_t body = save.size() - CHECKSUM_TRAILER_SIZE;
  const ChecksumTrailer trailer = ChecksumOf(save.data(), body);
  // Both sums are stored low byte first: 0x1234 becomes 34 12.
  uint8_t tail[CHECKSUM_TRAILER_SIZE] = {static_cast<uint8_t>(trailer.byteSum), static_cast<uint8_t>(trailer.byteSum >> 8),
                                         static_cast<uint8_t>(trailer.rotating),
                                         static_cast<uint8_t>(trailer.rotating >> 8)};
  return PatchFileRanges(path, {FileRange{at, &byte, 1}, FileRange{body, tail, sizeof tail}});
}

std::string FolderOfPath(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  // A bare file name gives the current folder; "LDATA\english.str" gives "LDATA".
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

}  // namespace

// --- The executable ---------------------------------------------------------------------------

bool ReadPowerMode(const AppState& app, uint16_t& powerDependsOnCar) {
  uint8_t byte = 0;
  if (!ReadGameExe(app, EXE_POWER_MODE_FIRST, &byte, 1)) return false;
  // Only the first of the two places is read, and a byte other than the fixed one counts as
  // depending on the car.
  powerDependsOnCar = byte == POWER_MODE_FIXED_BYTE ? 0 : 1;
  return true;
}

bool WritePowerMode(const AppState& app, uint16_t powerDependsOnCar) {
  // The status selects the offsets below, so a negative one has to be turned away first. Both
  // places get the same byte in a single patch call.
  if (app.exeStatus < 0) return false;
  uint8_t byte = powerDependsOnCar ? POWER_MODE_CAR_BYTE : POWER_MODE_FIXED_BYTE;
  return PatchGameExeRanges(app, {FileRange{OffsetFor(EXE_POWER_MODE_FIRST, app.exeStatus), &byte, 1},
                                  FileRange{OffsetFor(EXE_POWER_MODE_SECOND, app.exeStatus), &byte, 1}});
}

bool ReadPoints(const AppState& app, uint8_t (&points)[POINTS_PLACES]) {
  uint8_t raw[POINTS_PLACES];
  if (!ReadGameExe(app, EXE_POINTS, raw, sizeof raw)) return false;
  // Values above the limit are lowered to it one by one; they don't make the read fail.
  for (int p = 0; p < POINTS_PLACES; ++p) points[p] = raw[p] > POINTS_MAXIMUM ? POINTS_MAXIMUM : raw[p];
  return true;
}

bool WritePoints(const AppState& app, const uint8_t (&points)[POINTS_PLACES]) {
  return PatchGameExe(app, EXE_POINTS, points, POINTS_PLACES);
}

// --- Language files -----------------------------------------------------------------------------

std::string LanguageFilePath(const std::string& gameFolder, int language) {
  // Language 0 takes string 250 and language 7 string 257, so the numbers must stay consecutive in
  // the table.
  return FillPlaceholder(AnsiString(IDS_LANGUAGE_FILE_FIRST + static_cast<unsigned>(language)), gameFolder);
}

bool ReadLevelNameFile(const std::string& path, std::string& name) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  return ReadLevelNameText(bytes.data(), bytes.size(), LEVEL_NAME_LENGTH, name);
}

bool WriteLevelNameFile(const std::string& path, std::string_view name) {
  std::vector<uint8_t> old, rewritten;
  if (!ReadWholeFile(path, old) || !ReplaceLevelNameText(old, name, rewritten)) return false;
  // The new content goes whole into a work file beside the language file first; the backup is a
  // copy of the old file, and the work file then takes the file's name in one step, so that the
  // name always holds a complete language file.
  std::string work;
  if (!MakeUniqueFile(FolderOfPath(path), AnsiString(IDS_PROGRAM_NAME), work)) return false;
  const std::string backup = path + AnsiString(IDS_BACKUP_SUFFIX);
  if (FileExists(backup)) ClearReadOnly(backup);
  ClearReadOnly(path);
  // The order counts: if the work file or the backup can't be written, the chain stops before the
  // language file is replaced. Whichever step fails, the work file is removed.
  if (!WriteNewFile(work, rewritten.data(), rewritten.size()) || !CopyFileOver(path, backup) ||
      !ReplaceFileWith(work, path)) {
    DeleteFileAt(work);
    return false;
  }
  return true;
}

// Has no failure to report: the spread and each language's name fall back to their defaults
// independently, so one bad file doesn't affect the others. Fields other than these keep their
// values.
void ReadSpreadAndNames(const AppState& app, SeasonSettings& season) {
  SeasonSettings copy = season;
  copy.oppositionSpread = ReadSpread(app);
  const std::string folder = GameFolderOf(app);
  const std::string programName = AnsiString(IDS_PROGRAM_NAME);
  for (int i = 0; i < LANGUAGE_COUNT; ++i) {
    std::string name;
    if (folder.empty() || !ReadLevelNameFile(LanguageFilePath(folder, i), name)) name = DefaultLevelName(i, programName);
    CopyBoundedText(copy.levelName[i], name);
  }
  season = copy;
}

namespace {

// The spread goes only into a sound save-state file of the game's size; any other is passed over.
bool SpreadHasAPlace(const AppState& app) {
  // Tells a write that failed from one that had nowhere to go; WriteSpread returns false for both.
  const int32_t layout = CurrentSaveLayout(app);
  uint64_t size = 0;
  return layout >= 0 && FileSizeOf(GameSavePath(GameFolderOf(app)), size) && size == SAVE_FILE_SIZE[layout];
}

}  // namespace

bool WriteSpreadAndNames(const AppState& app, const SeasonSettings& season, SpreadAndNamesReport* report) {
  SpreadAndNamesReport done;
  bool failed = false;
  const bool spreadHasAPlace = SpreadHasAPlace(app);
  // Tried even without a place for it, in which case the report says false but the export doesn't
  // count as failed.
  done.spreadWritten = WriteSpread(app, season.oppositionSpread);
  failed = spreadHasAPlace && !done.spreadWritten;
  const std::string folder = GameFolderOf(app);
  for (int i = 0; i < LANGUAGE_COUNT && !folder.empty(); ++i) {
    const std::string path = LanguageFilePath(folder, i);
    std::string current;
    // The text read is not used; success only shows that the file has an entry to replace.
    const bool hasAPlace = ReadLevelNameFile(path, current);  // a missing or short file is passed over
    const std::string name(season.levelName[i], BoundedTextLength(season.levelName[i], LEVEL_NAME_CAPACITY));
    done.nameWritten[i] = WriteLevelNameFile(path, name);
    // The loop goes on after a failure, so the remaining languages are still written and reported.
    failed = failed || (hasAPlace && !done.nameWritten[i]);
  }
  if (report) *report = done;
  return !failed;
}

// --- The whole block --------------------------------------------------------------------------

bool ReadSeasonFromGame(const AppState& app, SeasonSettings& season) {
  // Points are read last and can still fail, so the caller's block is assigned only once
  // everything has succeeded.
  SeasonSettings copy = season;
  if (!ReadPowerMode(app, copy.powerDependsOnCar)) return false;
  ReadSpreadAndNames(app, copy);
  if (!ReadPoints(app, copy.points)) return false;
  season = copy;
  return true;
}

bool WriteSeasonToGame(const AppState& app, const SeasonSettings& season) {
  if (!WritePowerMode(app, season.powerDependsOnCar)) return false;
  const bool spreadAndNames = WriteSpreadAndNames(app, season);  // a failure here is the export's too
  // WritePoints stands first so that it runs even when the spread or a name failed; swapped, the
  // && would skip the points.
  return WritePoints(app, season.points) && spreadAndNames;
}

bool ImportSeasonSettings(AppState& app) { return app.season && ReadSeasonFromGame(app, *app.season); }

bool ExportSeasonSettings(const AppState& app) { return app.season && WriteSeasonToGame(app, *app.season); }

// --- The page's own edits -----------------------------------------------------------------------

void ApplyPointsPreset(SeasonSettings& season, PointsPreset preset) {
  static constexpr uint8_t F1[] = {10, 6, 4, 3, 2, 1};
  static constexpr uint8_t CART[] = {20, 16, 14, 12, 10, 8, 6, 5, 4, 3, 2, 1};
  // Clearing first gives zero to the places beyond a preset's list: with F1, the seventh place
  // onwards. A preset not handled below leaves all places at zero.
  std::memset(season.points, 0, sizeof season.points);
  if (preset == POINTS_PRESET_F1) std::memcpy(season.points, F1, sizeof F1);
  if (preset == POINTS_PRESET_CART) std::memcpy(season.points, CART, sizeof CART);
  // Counts down by one per place, so the last place still gets 1.
  if (preset == POINTS_PRESET_ALL)
    for (int p = 0; p < POINTS_PLACES; ++p) season.points[p] = static_cast<uint8_t>(POINTS_PLACES - p);
}

// Leading spaces are skipped, but another non-digit anywhere, even a trailing space, makes the
// result 0: " 7" gives 7, "7 " gives 0.
uint8_t PointsFromText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;
  unsigned value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // The loop continues after the limit is passed, because a later character that is not a digit
    // must still give 0.
    if (value > POINTS_MAXIMUM) value = POINTS_MAXIMUM + 1;  // stays above the limit, never wraps
  }
  return value > POINTS_MAXIMUM ? POINTS_MAXIMUM : static_cast<uint8_t>(value);
}

std::string LevelNameFromText(std::string_view text) {
  return std::string(text.substr(0, text.size() < LEVEL_NAME_LENGTH ? text.size() : LEVEL_NAME_LENGTH));
}

// A year such as 1998 enters each language's default name as "1998"; LEVEL_NAMES_PROGRAM puts the
// first seven characters of the program's name there instead.
void LevelNameTextFromYear(SeasonSettings& season, int value) {
  const std::string text =
      value == LEVEL_NAMES_PROGRAM ? AnsiString(IDS_PROGRAM_NAME).substr(0, PROGRAM_SHORT_NAME_LENGTH) : std::to_string(value);
  for (int i = 0; i < LANGUAGE_COUNT; ++i) CopyBoundedText(season.levelName[i], DefaultLevelName(i, text));
}
