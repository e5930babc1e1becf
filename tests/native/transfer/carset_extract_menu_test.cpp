// What "carset extract" writes of a team's menu sheet, "carset put menu" reads back: the sheet
// bitmap file of 1024 x 650, the pictures the car set holds.
#include <gtest/gtest.h>

#include "menuarchive/menu_sheet.h"
#include "cli_run.h"
#include "transfer_fixture.h"

namespace {

std::string Cli(const std::string& arguments, int expectedExit) { return RunCliExpecting(arguments, expectedExit); }

}  // namespace

using CarSetExtractMenuTest = TransferTest;

TEST_F(CarSetExtractMenuTest, AnExtractedMenuSheetIsPutBackAsItIs) {
  UseStandin("", false);
  const std::string g = Quoted(game);
  Cli("carset new " + Quoted(Path("new.zrv")), 0);
  Cli("game get " + g + " menu 1 hardware " + Quoted(Path("m1.bmp")), 0);
  Cli("carset put " + Quoted(Path("new.zrv")) + " menu 1 hardware " + Quoted(Path("m1.bmp")) + " -o " +
          Quoted(Path("m.zrv")) + " --game " + g,
      0);
  Cli("carset extract " + Quoted(Path("m.zrv")) + " " + Quoted(Path("out")), 0);
  const std::string extracted = Path("out") + "/menus_team01.bmp";
  std::vector<uint8_t> original(MENU_SHEET_SIZE), back(MENU_SHEET_SIZE);
  // The picture "carset get" gives for the same slot is the reference, so two ways out of one car
  // set are compared, pixel data only, and m1.bmp itself is not.
  Cli("carset get " + Quoted(Path("m.zrv")) + " menu 1 hardware " + Quoted(Path("held.bmp")) + " --game " + g, 0);
  ASSERT_TRUE(LoadSheetBitmap(Path("held.bmp"), original.data()));
  ASSERT_TRUE(LoadSheetBitmap(extracted, back.data())) << "a sheet bitmap file of 1024 x 650";
  EXPECT_EQ(back, original);
  // The extracted file must also be accepted for another team's slot; here the exit code alone is
  // checked.
  Cli("carset put " + Quoted(Path("new.zrv")) + " menu 2 hardware " + Quoted(extracted) + " -o " +
          Quoted(Path("m2.zrv")) + " --game " + g,
      0);
}
