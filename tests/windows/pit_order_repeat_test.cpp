// A car set whose pit-lane order holds a position twice: the stands page shows every team once,
// and "Exporter" refuses that order as the transfer does, writing nothing, until a team is moved.
#include <gtest/gtest.h>

#include <set>

#include "game/game_layout.h"
#include "livery/pit_stands.h"
#include "livery_pages_fixture.h"
#include "resources/ids_pit_stands.h"
#include "transfer/export_journal.h"

class PitOrderRepeatTest : public LiveryPagesTest {
 protected:
  void SetUp() override {
    LiveryPagesTest::SetUp();
    UseDistinctCarSet();
    for (int t = 0; t < TEAM_COUNT; ++t) Team(t).pitPosition = static_cast<uint16_t>(t);
    Team(4).pitPosition = 3;  // teams 3 and 4 at the same place, position 4 left empty
    page = ShowTab(TAB_PIT_STANDS);
    ASSERT_NE(page, nullptr);
  }
  HWND page = nullptr;
};

TEST_F(PitOrderRepeatTest, EveryTeamIsShownOnceAndTheRepeatedOrderIsNotWritten) {
  HWND list = GetDlgItem(page, IDC_PIT_LANE_LIST);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), TEAM_COUNT);
  std::set<LRESULT> shown;
  for (int i = 0; i < TEAM_COUNT; ++i) shown.insert(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  EXPECT_EQ(shown.size(), static_cast<size_t>(TEAM_COUNT)) << "no team twice, none missing";
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 3, 0), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 4, 0), 4);

  uint8_t before[TEAM_COUNT], after[TEAM_COUNT];
  ASSERT_TRUE(ReadFileRange(game + "\\ZRV.EXE", EXE_PIT_ORDER.offset[App().exeStatus], before, sizeof before));
  Click(page, IDC_PIT_ORDER_EXPORT);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_NE(MessageTexts().back(), L"Fichier modifié avec Succes !");
  ASSERT_TRUE(ReadFileRange(game + "\\ZRV.EXE", EXE_PIT_ORDER.offset[App().exeStatus], after, sizeof after));
  EXPECT_TRUE(std::equal(before, before + TEAM_COUNT, after)) << "nothing written";
  EXPECT_TRUE(ListExportJournals(game).empty());
}
