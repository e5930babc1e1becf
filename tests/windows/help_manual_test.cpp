// The manual from the main window: Help (menu, toolbar, Ctrl+F1) opens its first page beside the
// program, F1 the page of what the window shows; without a manual a message names the missing file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "built_manual.h"
#include "main_window_fixture.h"
#include "resources/resource_ids.h"
#include "ui/help_manual.h"
#include "ui/page_host.h"
#include "ui/wide_text.h"

namespace {

bool FileThere(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

constexpr LPARAM F1_KEY_DATA = 0x003B0001;  // scan code 0x3B, one press

class HelpManualTest : public MainWindowTest {
 protected:
  // A manual beside the test's program file: the pages the program may ask for, each a copy of
  // the built manual's page (so a page the build lacks is missing here too).
  void InstallManualBesideProgram() {
    const std::wstring help = WideFromCp1252(folder) + L"\\help\\";
    ASSERT_TRUE(CreateDirectoryW(help.c_str(), nullptr));
    for (int tab = -1; tab < PAGE_TAB_COUNT; ++tab) {
      const std::wstring page = WideFromCp1252(ManualPageForTab(tab));
      CopyFileW((BuiltManualFolder() + page).c_str(), (help + page).c_str(), TRUE);
    }
    CopyFileW((BuiltManualFolder() + L"demarrage.html").c_str(), (help + L"demarrage.html").c_str(), TRUE);
  }
  std::wstring ExpectedPath(const wchar_t* page) const { return WideFromCp1252(folder) + L"\\help\\" + page; }
};

}  // namespace

TEST_F(HelpManualTest, TheBuildPutsEveryPageOfTheManualBesideTheProgram) {
  EXPECT_TRUE(FileThere(BuiltManualFolder() + L"index.html"));
  EXPECT_TRUE(FileThere(BuiltManualFolder() + L"demarrage.html"));
  for (int tab = 0; tab < PAGE_TAB_COUNT; ++tab) {
    const std::wstring page = WideFromCp1252(ManualPageForTab(tab));
    EXPECT_TRUE(FileThere(BuiltManualFolder() + page)) << Cp1252FromWide(page);
  }
}

TEST_F(HelpManualTest, HelpCommandMenuAndToolbarOpenTheManualsFirstPage) {
  InstallManualBesideProgram();
  Start();
  Command(IDM_HELP_CONTENTS);  // the menu item
  ClickToolbarButton(static_cast<int>(SendMessageW(Toolbar(), TB_COMMANDTOINDEX, IDM_HELP_CONTENTS, 0)));  // "?"
  PumpMessages(20);
  EXPECT_TRUE(OfferKey(Tabs(), VK_F1, F1_KEY_DATA, VK_CONTROL));
  const auto opened = prompts.Of(L"document");
  ASSERT_EQ(opened.size(), 3u);
  for (const auto& document : opened) EXPECT_EQ(document.text, ExpectedPath(L"index.html"));
  EXPECT_TRUE(prompts.Of(L"message").empty());
}

TEST_F(HelpManualTest, F1OpensThePageOfTheStatusPageThenOfEveryTab) {
  InstallManualBesideProgram();
  Start();
  ASSERT_NE(App().statusPage, nullptr);
  ASSERT_TRUE(OfferKey(Tabs(), VK_F1, F1_KEY_DATA));
  ASSERT_EQ(prompts.Of(L"document").size(), 1u);
  EXPECT_EQ(prompts.Of(L"document")[0].text, ExpectedPath(L"demarrage.html"));

  for (int tab = PAGE_TAB_COUNT - 1; tab >= 0; --tab) {
    ClickTab(tab);
    ASSERT_EQ(ShownPageTab(), tab);
    prompts.prompts.clear();
    ASSERT_TRUE(OfferKey(Page() ? Page() : Tabs(), VK_F1, F1_KEY_DATA));
    ASSERT_EQ(prompts.Of(L"document").size(), 1u) << "tab " << tab;
    const std::wstring page = WideFromCp1252(ManualPageForTab(tab));
    EXPECT_EQ(prompts.Of(L"document")[0].text, ExpectedPath(page.c_str()));
    EXPECT_TRUE(FileThere(BuiltManualFolder() + page)) << Cp1252FromWide(page);
  }
  EXPECT_TRUE(prompts.Of(L"message").empty());
}

TEST_F(HelpManualTest, ManualThatNothingOpensIsReportedWithItsFile) {
  InstallManualBesideProgram();
  prompts.documentsOpen = false;
  Start();
  ClickTab(TAB_TYRES);
  ASSERT_TRUE(OfferKey(Tabs(), VK_F1, F1_KEY_DATA));
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);
  const std::wstring text = prompts.Of(L"message")[0].text;
  const size_t lineBreak = text.find(L'\n');
  ASSERT_NE(lineBreak, std::wstring::npos) << Cp1252FromWide(text);
  EXPECT_EQ(text.substr(lineBreak + 1), ExpectedPath(L"pneus.html"));
  EXPECT_EQ(ShownPageTab(), TAB_TYRES);
  EXPECT_TRUE(IsWindow(main));
}
