// A tyre set's name of 31 characters, where its buttons and labels are too narrow for it: the
// button ends the name in "…" and shows it whole in a tooltip, as the team buttons do, and a short
// name stays as it is, without a tooltip.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "document/bounded_text.h"
#include "livery_pages_fixture.h"
#include "resources/ids_teams.h"
#include "resources/ids_transfer.h"
#include "resources/ids_tyres.h"
#include "ui/main_window.h"
#include "ui/text_fit.h"

namespace {

const std::wstring LONG_NAME(31, L'W');  // 31 characters, as wide as they come
const std::wstring SHORT_NAME = L"Pluie";

// Shows a whole name, or one cut with "…" whose tooltip holds the whole name.
void ExpectFitted(HWND control, const std::wstring& whole) {
  const std::wstring shown = WindowText(control);
  const std::wstring tip = FittedTooltipText(control);
  if (shown == whole) {
    EXPECT_EQ(tip, L"");
    return;
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), L'\u2026') << Cp1252FromWide(shown);
  EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << Cp1252FromWide(shown);
  EXPECT_EQ(tip, whole);
}

class LongTyreNames : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
    CopyBoundedText(App().tyres[0].name, Cp1252FromWide(LONG_NAME));
    CopyBoundedText(App().tyres[1].name, Cp1252FromWide(SHORT_NAME));
    Reloaded();
  }
};

}  // namespace

TEST_F(LongTyreNames, TeamsPageRadioButtonsCutTheLongNameAndKeepTheShortOne) {
  ClickTab(TAB_TEAMS);
  HWND longButton = GetDlgItem(Page(), IDC_TEAMS_TYRE_MAKER_FIRST);
  ExpectFitted(longButton, LONG_NAME);
  EXPECT_NE(WindowText(longButton), LONG_NAME) << "the teams page's radio button is narrower than 31 characters";
  HWND shortButton = GetDlgItem(Page(), IDC_TEAMS_TYRE_MAKER_FIRST + 1);
  EXPECT_EQ(WindowText(shortButton), SHORT_NAME);
  EXPECT_EQ(FittedTooltipText(shortButton), L"");
}

TEST_F(LongTyreNames, TyresPageSetButtonsFitTheirNames) {
  ClickTab(TAB_TYRES);
  ExpectFitted(GetDlgItem(Page(), IDC_TYRES_SET_FIRST), LONG_NAME);
  EXPECT_EQ(WindowText(GetDlgItem(Page(), IDC_TYRES_SET_FIRST + 1)), SHORT_NAME);
}
