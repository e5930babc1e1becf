// The Windows test harness itself: a real window on the test display, a screenshot of it, and the
// prompt seam answering in place of a message box.
#include <gtest/gtest.h>

#include "scripted_prompts.h"
#include "ui/ui_prompts.h"
#include "win_test_support.h"

TEST(Harness, ScreenshotOfARealWindowIsSaved) {
  HWND window = CreateWindowExW(0, L"STATIC", L"Velarik harness", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                10, 10, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  const std::wstring path = SaveWindowScreenshot(window, L"harness");
  DestroyWindow(window);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  GetFileSizeEx(file, &size);
  CloseHandle(file);
  EXPECT_GT(size.QuadPart, 54);
}

TEST(Harness, ScriptedPromptAnswersAMessageBox) {
  ScriptedPrompts prompts;
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(PromptMessageBox(nullptr, L"Question?", L"Velarik", MB_YESNO), IDNO);
  ASSERT_EQ(prompts.prompts.size(), 1u);
  EXPECT_EQ(prompts.prompts[0].text, L"Question?");
  EXPECT_EQ(PromptMessageBox(nullptr, L"Info", L"Velarik", MB_OK), IDOK);
}
