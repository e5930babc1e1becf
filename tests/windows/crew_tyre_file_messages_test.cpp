// The pit crew and tyres pages name the game's files below the message when a JAM import or
// export fails: every file of the chosen halves, one a line.
#include <gtest/gtest.h>

#include <string>

#include "document/slots.h"
#include "game_test_support.h"
#include "graphics/jam_names.h"
#include "helmets_tyres_pages_fixture.h"
#include "livery/pit_crew.h"
#include "livery/tyres.h"
#include "platform/file_system.h"
#include "resources/ids_pit_crew.h"
#include "resources/ids_tyres.h"
#include "ui/main_window.h"
#include "ui/tyres_page.h"

namespace {

const std::wstring JAM_WRITE_FAILED = L"Incapable de Modifier le Fichier JAM!";
const std::wstring JAM_IMPORT_FAILED = L"Echeclors de l'importation du fichier JAM!";

void Damage(const std::string& path) {
  ASSERT_TRUE(FileExists(path)) << path;
  ASSERT_TRUE(WriteNewFile(path, "not a JAM file", 14));
}

// A game file that cannot be replaced: a folder stands where it was.
void MakeUnwritable(const std::string& path) {
  ASSERT_TRUE(DeleteFileAt(path)) << path;
  ASSERT_TRUE(CreateDirectoryW(WideFromCp1252(path).c_str(), nullptr)) << path;
}

class CrewTyreFileMessagesTest : public HelmetsTyresPagesTest {
 protected:
  static void Press(HWND page, int control) { SendMessageW(GetDlgItem(page, control), BM_CLICK, 0, 0); }
};

}  // namespace

TEST_F(CrewTyreFileMessagesTest, PitCrewImportAndExportNameTheirJamFiles) {
  HWND tyres = StartOnPage(TAB_TYRES, TyresPageProc, IDD_PAGE_TYRES);
  ASSERT_NE(tyres, nullptr);
  App().currentTeam = 7;
  ClickTab(TAB_PIT_CREW);
  HWND page = Page();
  ASSERT_NE(page, nullptr);
  SendMessageW(page, MSG_TEAM_SELECTED, 0, 0);
  const std::string top = JamPath(game, CrewHalfJamId(7, CREW_HALF_TOP), VARIANT_HARDWARE);
  const std::string bottom = JamPath(game, CrewHalfJamId(7, CREW_HALF_BOTTOM), VARIANT_HARDWARE);
  Damage(top);
  Damage(bottom);
  Press(page, IDC_CREW_IMPORT);  // the whole picture, the Hardware variant shown first
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), JAM_IMPORT_FAILED + L"\n" + WideFromCp1252(top) + L"\n" + WideFromCp1252(bottom));

  // The standard crew, only its bottom half exported where the game's file cannot be replaced.
  Press(page, IDC_CREW_MODE_BOTTOM);
  Press(page, IDC_CREW_COPY);
  ASSERT_EQ(*PitCrewSlotRef(App(), 7, VARIANT_HARDWARE).state, SLOT_FILE);
  MakeUnwritable(bottom);
  Press(page, IDC_CREW_EXPORT);
  EXPECT_EQ(MessageTexts().back(), JAM_WRITE_FAILED + L"\n" + WideFromCp1252(bottom));
}

TEST_F(CrewTyreFileMessagesTest, TyreImportsAndExportNameTheirFiles) {
  HWND page = StartOnPage(TAB_TYRES, TyresPageProc, IDD_PAGE_TYRES);
  ASSERT_NE(page, nullptr);
  Press(page, IDC_TYRES_LEFT_MODE_FIRST);   // whole textures
  Press(page, IDC_TYRES_RIGHT_MODE_FIRST);
  // The Software texture of set 1 from its two damaged JAM files.
  const std::string softTop = TyreHalfPath(game, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_TOP);
  const std::string softBottom = TyreHalfPath(game, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_BOTTOM);
  Damage(softTop);
  Damage(softBottom);
  Press(page, IDC_TYRES_LEFT_IMPORT);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(),
            JAM_IMPORT_FAILED + L"\n" + WideFromCp1252(softTop) + L"\n" + WideFromCp1252(softBottom));

  // The Hardware texture loaded from a bitmap, its top half exported where the game's file cannot be replaced.
  const std::string whole = TestBitmap("whole.bmp", 512, 960, VARIANT_HARDWARE, 7);
  AnswerFile(whole);
  Press(page, IDC_TYRES_RIGHT_LOAD);
  ASSERT_STREQ(App().tyres[0].texturePath[1], whole.c_str());
  Press(page, IDC_TYRES_RIGHT_MODE_FIRST + 1);  // the top half only
  const std::string hardTop = TyreHalfPath(game, 0, TYRE_HARDWARE_TEXTURE, TYRE_HALF_TOP);
  MakeUnwritable(hardTop);
  Press(page, IDC_TYRES_RIGHT_EXPORT);
  EXPECT_EQ(MessageTexts().back(), JAM_WRITE_FAILED + L"\n" + WideFromCp1252(hardTop));
  Press(page, IDC_TYRES_RIGHT_IMPORT);
  EXPECT_EQ(MessageTexts().back(), JAM_IMPORT_FAILED + L"\n" + WideFromCp1252(hardTop));
}
