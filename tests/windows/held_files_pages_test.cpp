// A page's "Exporter" on a file another program holds (the running game): the page's own message,
// below it the file's name and that nothing was changed; the file as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "file_holder.h"
#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"

class HeldFilesPagesTest : public LiveryPagesTest {};

TEST_F(HeldFilesPagesTest, TheCarsPageExportNamesTheHeldJam) {
  HWND page = ShowTab(TAB_CARS);
  ASSERT_NE(page, nullptr);
  PickTeam(3);
  Click(page, IDC_CARS_IMPORT);
  Click(page, IDC_CARS_GENERATE_SOFTWARE);  // a Software car of the set's own, not the game's
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_CARS_EXPORT)));
  std::vector<std::string> jams;
  for (const char* sub : {"ZRVJAMS\\Liveries\\", "ZRVJAMSH\\Liveries\\"})
    for (const std::string& name : ListFiles(game + "\\" + sub, "MCLARE98.JAM")) jams.push_back(game + "\\" + sub + name);
  ASSERT_FALSE(jams.empty());
  std::vector<std::vector<uint8_t>> before(jams.size());
  for (size_t i = 0; i < jams.size(); ++i) ASSERT_TRUE(ReadWholeFile(jams[i], before[i]));
  {
    std::vector<std::unique_ptr<HeldFile>> holders;
    for (const std::string& jam : jams) holders.push_back(std::make_unique<HeldFile>(WideFromCp1252(jam)));
    Click(page, IDC_CARS_EXPORT);
  }
  ASSERT_EQ(MessageTexts().size(), 1u);
  const std::wstring shown = MessageTexts()[0];
  EXPECT_NE(shown.find(L"MCLARE98.JAM"), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"utilis\u00e9 par un autre programme"), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"\n"), std::wstring::npos);  // a second line below the page's message
  for (size_t i = 0; i < jams.size(); ++i) {
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(jams[i], after));
    EXPECT_TRUE(after == before[i]) << jams[i];
  }
}
