/*
 * Works out which byte ranges and whole files an export would change, without writing anything.
 * The two public functions fill a Collector through the helpers for the menu archive, the tables,
 * the season settings, the number placement and the single items, then pass its entries to Merge.
 * Helpers may add the same place several times and in any order, since Merge sorts and joins them.
 * Each entry carries the number of the worker step that writes it, so these numbers must follow
 * the steps of the export itself: the journal uses them to tell which places a step touches.
 */
#include "transfer/export_footprint.h"

#include <algorithm>
#include <cstdio>

#include "game/exe_access.h"
#include "game/game_exe.h"
#include "game/game_layout.h"
#include "game/game_table_codecs.h"
#include "graphics/jam_names.h"
#include "livery/tyres.h"
#include "menuarchive/menu_archive.h"
#include "platform/file_system.h"
#include "resources/string_table.h"
#include "season/misc.h"
#include "transfer/transfer_options.h"

namespace {

constexpr unsigned STRING_OLD_SUFFIX = 147;

struct Collector {
  AppState& app;
  std::vector<FootprintEntry> entries;
  bool anyContent = false;  // every selected item counts, whatever the car set holds

  void Range(const std::string& path, uint64_t offset, uint64_t size, int step) {
    entries.push_back(FootprintEntry{path, false, offset, size, step, step});
  }
  void Whole(const std::string& path, int step) {
    if (!path.empty()) entries.push_back(FootprintEntry{path, true, 0, 0, step, step});
  }
  void Jam(int jamId, GraphicsVariant variant, int step) { Whole(JamPath(app.gameFolder, jamId, variant), step); }
  void Exe(const BuildOffsets& where, uint64_t extra, uint64_t size, int step) {
    // A negative exeStatus has no offset to look up, so nothing of the executable is listed.
    // Otherwise it picks the table's offset for that build, and `extra` moves on inside the table.
    if (app.exeStatus >= 0) Range(GameExePath(app.gameFolder), OffsetFor(where, app.exeStatus) + extra, size, step);
  }
  void SaveTrailer(int step) {
    uint64_t size = 0;
    const std::string path = GameSavePath(app.gameFolder);
    // The trailer is the last part of the file, so its place follows from the current size. The
    // size test keeps the unsigned subtraction from wrapping on a file shorter than a trailer.
    if (app.saveStatus >= 0 && FileSizeOf(path, size) && size >= CHECKSUM_TRAILER_SIZE)
      Range(path, size - CHECKSUM_TRAILER_SIZE, CHECKSUM_TRAILER_SIZE, step);
  }
};

void TablesFootprint(Collector& c, const uint8_t* options) {
  const GameTableSet set = SelectedGameTables(options);
  if (c.app.exeStatus >= 0)
    for (const GameTable& table : ExeGameTables())
      if (table.bit & set) c.Exe(table.where, 0, table.size, 1);
  // The save-state file is opened for update and its trailer rewritten even with no table of it.
  if (c.app.saveStatus >= 0) {
    for (const GameTable& table : SaveGameTables())
      if (table.bit & set)
        c.Range(GameSavePath(c.app.gameFolder), OffsetFor(table.where, c.app.saveStatus), table.size, 1);
    c.SaveTrailer(1);
  }
}

void SeasonFootprint(Collector& c) {
  c.Exe(EXE_POWER_MODE_FIRST, 0, 1, 2);
  c.Exe(EXE_POWER_MODE_SECOND, 0, 1, 2);
  c.Exe(EXE_POINTS, 0, POINTS_PLACES, 2);
  if (c.app.saveStatus >= 0) {
    c.Range(GameSavePath(c.app.gameFolder), OffsetFor(SAVE_OPPOSITION_SPREAD, c.app.saveStatus), 1, 2);
    c.SaveTrailer(2);
  }
  // Both names are listed whether or not the files exist yet, so that a copy the export creates is
  // known as new and can be removed by a restore.
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    const std::string path = LanguageFilePath(c.app.gameFolder, language);
    c.Whole(path, 2);
    c.Whole(path + AnsiString(STRING_OLD_SUFFIX), 2);
  }
}

bool Exportable(AppState& app, const uint8_t* options, const TransferBox& box) {
  return Selected(options, box.box) && TransferBoxHasContent(app, box) && !TransferBoxIsGameSlot(app, box);
}

void ItemFootprint(Collector& c, const TransferBox& box) {
  const std::string& game = c.app.gameFolder;
  const int i = box.index;
  switch (box.kind) {
    case TK_CAR: c.Jam(JAM_ID_LIVERY_FIRST + i, box.variant, box.variant == VARIANT_SOFTWARE ? 3 : 4); break;
    case TK_HELMETS:
      c.Jam(JAM_ID_HELMETS_D, box.variant, box.variant == VARIANT_SOFTWARE ? 6 : 7);
      c.Jam(JAM_ID_HELMETS_E, box.variant, box.variant == VARIANT_SOFTWARE ? 6 : 7);
      break;
    case TK_TYRE_TEXTURE:
      if (box.variant == VARIANT_SOFTWARE) {
        c.Jam(JAM_ID_WHEEL_FIRST + 2 * i, VARIANT_SOFTWARE, 8);
        c.Jam(JAM_ID_WHEEL_FIRST + 2 * i + 1, VARIANT_SOFTWARE, 8);
      } else {
        for (int half = 1; half <= 2; ++half) c.Whole(TyreHalfPath(game, i, TYRE_HARDWARE_TEXTURE, half), 9);
      }
      break;
    case TK_RAIN_TYRE:
      for (int half = 1; half <= 2; ++half) {
        c.Whole(TyreHalfPath(game, i, TYRE_RAIN_TEXTURE, half), 10);
        for (int k = 0; k < 4; ++k) c.Whole(TreadFilePath(game, i, half, k), 10);
      }
      break;
    case TK_COCKPIT: c.Jam(JAM_ID_COCKPIT_FIRST + i, box.variant, box.variant == VARIANT_SOFTWARE ? 11 : 12); break;
    case TK_PIT_CREW:
      c.Jam(JAM_ID_CREW_FIRST + 2 * i, box.variant, box.variant == VARIANT_SOFTWARE ? 13 : 14);
      c.Jam(JAM_ID_CREW_FIRST + 2 * i + 1, box.variant, box.variant == VARIANT_SOFTWARE ? 13 : 14);
      break;
    case TK_PIT_STAND: c.Jam(JAM_ID_PIT_STANDS, box.variant, box.variant == VARIANT_SOFTWARE ? 15 : 16); break;
    case TK_DRIVER_MENU: break;  // the archive as a whole, below
    case TK_DATA: break;
  }
}

void NumberPlacementFootprint(Collector& c, const uint8_t* options) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // The options at 100 + t go with carState[0] and those at 200 + t with carState[1]; one
    // selected slot that is not empty is enough. Both tables are indexed by team, so team 3 starts
    // three record sizes into each.
    const bool software = Selected(options, 100 + t) && c.app.teams[t].carState[0] != SLOT_EMPTY;
    const bool hardware = Selected(options, 200 + t) && c.app.teams[t].carState[1] != SLOT_EMPTY;
    if (!software && !hardware) continue;
    c.Exe(EXE_NUMBER_SOURCES, NUMBER_SOURCES_RECORD_SIZE * t, NUMBER_SOURCES_RECORD_SIZE, 5);
    c.Exe(EXE_NUMBER_DESTINATIONS, NUMBER_DESTINATIONS_RECORD_SIZE * t, NUMBER_DESTINATIONS_RECORD_SIZE, 5);
  }
}

// The archive: rewritten whole (and its ".old" copy left) when the preparation must rebuild it;
// otherwise the selected teams' pictures, replaced in place.
void MenuFootprint(Collector& c, const uint8_t* options) {
  // Teams with nothing to export are left out of this list, yet `anySelected` stays true for them:
  // an archive that is packed or unreadable gets rewritten because of the selection alone.
  std::vector<int> teams;
  bool anySelected = false;
  for (const TransferBox& box : TransferBoxes())
    if (box.kind == TK_DRIVER_MENU && Selected(options, box.box)) {
      anySelected = true;
      if (c.anyContent || Exportable(c.app, options, box)) teams.push_back(box.index);
    }
  if (!anySelected) return;
  const std::string archive = MenuArchivePath(c.app.gameFolder);
  ArchiveDirectory directory;
  if (!ReadArchiveDirectoryAt(archive, directory) || SummariseArchive(directory).teamPacked > 0) {
    c.Whole(archive, 0);
    c.Whole(MenuArchiveBackupPath(c.app.gameFolder), 0);
    c.Whole(MenuArchiveRebuiltPath(archive), 0);  // there only while the rebuild ends
    return;
  }
  for (int team : teams) {
    int entries[MENU_PICTURES_PER_TEAM];
    TeamEntries(team, entries);
    for (int entry : entries) {
      const ArchiveEntry& e = directory.entries[entry];
      // A picture with no stored bytes occupies no place in the archive.
      if (e.storedSize > 0) c.Range(archive, e.dataOffset, e.storedSize, 17);
    }
  }
}

// Ranges of one file sorted and merged; whole files once; a whole file swallows its ranges.
std::vector<FootprintEntry> Merge(std::vector<FootprintEntry> entries) {
  // The loop below compares an entry just with the one before it, so the entries of a file must be
  // neighbours, with a whole-file entry first and the ranges by rising offset.
  std::stable_sort(entries.begin(), entries.end(), [](const FootprintEntry& a, const FootprintEntry& b) {
    if (a.path != b.path) return a.path < b.path;
    if (a.wholeFile != b.wholeFile) return a.wholeFile;
    return a.offset < b.offset;
  });
  std::vector<FootprintEntry> merged;
  for (const FootprintEntry& entry : entries) {
    if (!merged.empty() && merged.back().path == entry.path) {
      FootprintEntry& last = merged.back();
      // Ranges that merely touch are joined too: offset 10 with size 4 ends at 14, so a range
      // starting at 14 continues it. The maximum below keeps the longer end when the second range
      // lies inside the first.
      const bool joins = last.wholeFile || entry.offset <= last.offset + last.size;
      if (joins) {
        if (!last.wholeFile) last.size = std::max(last.offset + last.size, entry.offset + entry.size) - last.offset;
        // Must run before `step` is lowered: an entry whose lastStep is -1 takes its last step
        // from `step`. With step 5 merged with step 2 this gives 5; after the lowering it would
        // give 2.
        last.lastStep = std::max(LastStepOf(last), LastStepOf(entry));
        last.step = std::min(last.step, entry.step);
        continue;
      }
    }
    merged.push_back(entry);
  }
  // The sort is stable, so entries of one step stay in order of path and offset.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const FootprintEntry& a, const FootprintEntry& b) { return a.step < b.step; });
  return merged;
}

}  // namespace

std::vector<FootprintEntry> GraphicItemFootprint(AppState& app, const uint8_t* options) {
  // The `true` sets `anyContent`, which makes MenuFootprint keep every selected team, even one
  // whose picture the car set cannot supply.
  Collector c{app, {}, true};
  MenuFootprint(c, options);
  for (const TransferBox& box : TransferBoxes())
    if (box.kind != TK_DATA && Selected(options, box.box)) ItemFootprint(c, box);
  return Merge(std::move(c.entries));
}

bool BoxListed(const std::vector<int>* boxes, int box) {
  return boxes && std::find(boxes->begin(), boxes->end(), box) != boxes->end();
}

std::vector<FootprintEntry> ExportFootprint(AppState& app, const uint8_t* options, const std::vector<int>* leaveAlone) {
  Collector c{app, {}};
  const std::string game = app.gameFolder;
  MenuFootprint(c, options);
  TablesFootprint(c, options);
  if (Selected(options, DATA_GROUP_SEASON)) SeasonFootprint(c);
  if (Selected(options, DATA_GROUP_NUMBER_PLACEMENT)) NumberPlacementFootprint(c, options);
  // `leaveAlone` is consulted for these item files, not for the number placement above, so a car
  // left alone still brings the records of its team.
  for (const TransferBox& box : TransferBoxes())
    if (box.kind != TK_DATA && Exportable(app, options, box) && !BoxListed(leaveAlone, box.box)) ItemFootprint(c, box);
  return Merge(std::move(c.entries));
}
