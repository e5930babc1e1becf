// A page's "Exporter" is one journalled change of the game: it says the page's own "done", leaves
// one journal more, and restoring that journal gives every file it touched back byte for byte.
// Before each export the game is made to differ from what the page writes (a byte of the files
// flipped, or the car set edited), so that the export really changes something.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/exe_access.h"
#include "game/game_exe.h"
#include "game/file_checksum.h"
#include "game/game_tables.h"
#include "game/number_placement_exe.h"
#include "graphics/jam_names.h"
#include "livery/crew_colours.h"
#include "livery/tyres.h"
#include "livery_pages_fixture.h"
#include "menuarchive/menu_archive.h"
#include "resources/ids_cars.h"
#include "resources/ids_driver_menu.h"
#include "resources/ids_helmets.h"
#include "resources/ids_pit_crew.h"
#include "resources/ids_teams.h"
#include "resources/ids_tyres.h"
#include "transfer/export_journal.h"
#include "ui/user_dialogs.h"

namespace {

void FlipByteAt(const std::string& path, uint64_t offset) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes)) << path;
  ASSERT_LT(offset, bytes.size()) << path;
  bytes[static_cast<size_t>(offset)] ^= 0x5A;
  ASSERT_TRUE(ReplaceFileSafely(path, bytes.data(), bytes.size())) << path;
}

// The game's files a case looks at, and what makes the game differ from what the page writes.
using Places = std::function<std::vector<std::string>(const std::string& game)>;
using Disturb = std::function<void(const std::string& game)>;

Places Jams(std::vector<int> ids, GraphicsVariant variant) {
  return [ids, variant](const std::string& game) {
    std::vector<std::string> paths;
    for (int id : ids) paths.push_back(JamPath(game, id, variant));
    return paths;
  };
}

Places ExeAndSave() {
  return [](const std::string& game) { return std::vector<std::string>{GameExePath(game), GameSavePath(game)}; };
}

// The last byte of each file flipped: the pixels' end, which a whole rewrite puts back.
Disturb LastBytes(Places places) {
  return [places](const std::string& game) {
    for (const std::string& path : places(game)) {
      uint64_t size = 0;
      ASSERT_TRUE(FileSizeOf(path, size)) << path;
      FlipByteAt(path, size - 1);
    }
  };
}

// The first byte of each range `write` would patch, learned in plan mode, flipped.
Disturb PlannedBytes(bool (*write)()) {
  return [write](const std::string&) {
    std::vector<PlannedWrite> plan;
    PlanFileWrites(&plan);
    const bool planned = write();
    PlanFileWrites(nullptr);
    ASSERT_TRUE(planned);
    ASSERT_FALSE(plan.empty());
    for (const PlannedWrite& place : plan)
      if (!IsSaveStateFileName(place.path)) FlipByteAt(place.path, place.offset);
  };
}

struct JournalledExportCase {
  const char* name;
  int tab;
  std::vector<int> prepare;  // clicked first: the game's own picture or values into the page
  int exportButton;
  Places places;
  Disturb disturb;
};

bool RestoreEverything(void*, const std::string&) { return true; }

}  // namespace

class PageExportsJournalTest : public LiveryPagesTest {};

TEST_F(PageExportsJournalTest, EachExportIsOneJournalThatRestorePutsBack) {
  const Places helmets = Jams({JAM_ID_HELMETS_D, JAM_ID_HELMETS_E}, VARIANT_SOFTWARE);
  const Places crew = Jams({JAM_ID_CREW_FIRST, JAM_ID_CREW_FIRST + 1}, VARIANT_SOFTWARE);
  const Places tyres = [](const std::string& game) {
    return std::vector<std::string>{TyreHalfPath(game, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_TOP),
                                    TyreHalfPath(game, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_BOTTOM)};
  };
  const Places archive = [](const std::string& game) { return std::vector<std::string>{MenuArchivePath(game)}; };
  const Disturb firstMenuPicture = [](const std::string& game) {
    ArchiveDirectory directory;
    ASSERT_TRUE(ReadArchiveDirectoryAt(MenuArchivePath(game), directory));
    int entries[MENU_PICTURES_PER_TEAM];
    TeamEntries(0, entries);
    for (int entry : entries)
      if (directory.entries[entry].storedSize > 0) return FlipByteAt(MenuArchivePath(game), directory.entries[entry].dataOffset);
    FAIL() << "team 1 has no menu picture in the archive";
  };
  const std::vector<JournalledExportCase> cases = {
      {"helmet sheet", TAB_HELMETS, {IDC_HELMETS_SOFTWARE, IDC_HELMETS_IMPORT_SHEET}, IDC_HELMETS_EXPORT_SHEET, helmets,
       LastBytes(helmets)},
      {"tyres", TAB_TYRES, {IDC_TYRES_LEFT_IMPORT}, IDC_TYRES_LEFT_EXPORT, tyres, LastBytes(tyres)},
      {"pit crew", TAB_PIT_CREW, {IDC_CREW_SOFTWARE, IDC_CREW_IMPORT}, IDC_CREW_EXPORT, crew, LastBytes(crew)},
      {"crew colours", TAB_PIT_CREW, {}, IDC_CREW_COLOURS_EXPORT, ExeAndSave(),
       PlannedBytes([] { return ExportCrewColours(App(), 0); })},
      {"driver menu", TAB_DRIVER_MENU, {IDC_MENU_IMPORT}, IDC_MENU_EXPORT, archive, firstMenuPicture},
      {"teams", TAB_TEAMS, {}, IDC_TEAMS_EXPORT, ExeAndSave(),
       [](const std::string&) { App().teams[0].teamName[0] = App().teams[0].teamName[0] == 'Q' ? 'R' : 'Q'; }},
      {"number placement", TAB_CARS, {}, IDC_CARS_NUMBERS_EXPORT, ExeAndSave(),
       PlannedBytes([] { return WriteNumberPlacement(App(), 0); })},
  };
  const std::wstring done = LoadText(IDS_FILE_MODIFIED);
  for (const JournalledExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND page = ShowTab(c.tab);
    ASSERT_NE(page, nullptr);
    PickTeam(0);
    for (int id : c.prepare) Click(page, id);
    c.disturb(game);
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& path : c.places(game)) {
      before.emplace_back();
      ASSERT_TRUE(ReadWholeFile(path, before.back())) << path;
    }
    const size_t journalsBefore = ListExportJournals(game).size();
    const size_t shownBefore = MessageTexts().size();
    Click(page, c.exportButton);
    ASSERT_EQ(MessageTexts().size(), shownBefore + 1);
    EXPECT_EQ(MessageTexts().back(), done);

    bool changed = false;
    for (size_t i = 0; i < before.size(); ++i) {
      std::vector<uint8_t> after;
      ASSERT_TRUE(ReadWholeFile(c.places(game)[i], after));
      changed = changed || after != before[i];
    }
    ASSERT_TRUE(changed) << "the export wrote nothing new";
    std::vector<ExportJournal> journals = ListExportJournals(game);
    ASSERT_EQ(journals.size(), journalsBefore + 1) << "one journal for the change";
    ExportJournal& last = journals.back();
    EXPECT_TRUE(last.finished);

    RestoreReport report;
    ASSERT_TRUE(RestoreExportJournal(game, last, RestoreEverything, nullptr, report));
    EXPECT_TRUE(report.refused.empty());
    EXPECT_TRUE(report.failed.empty());
    for (size_t i = 0; i < before.size(); ++i) {
      std::vector<uint8_t> restored;
      ASSERT_TRUE(ReadWholeFile(c.places(game)[i], restored));
      EXPECT_TRUE(restored == before[i]) << c.places(game)[i];
    }
  }
}
