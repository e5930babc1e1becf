#pragma once
// Another program holding a file open without sharing it, as the running game holds its files:
// file_holder.exe (beside the test program) runs on the file while the object lives.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_support.h"
#include "platform/file_system.h"
#include "ui/wide_text.h"

struct HeldFile {
  PROCESS_INFORMATION process{};
  explicit HeldFile(const std::wstring& path) : HeldFile(std::vector<std::wstring>{path}) {}
  // Several files held by one program, all of them before the test goes on.
  explicit HeldFile(const std::vector<std::wstring>& paths) {
    std::wstring command = QuotedW(BinFolder() + L"\\file_holder.exe");
    for (const std::wstring& path : paths) command += L" " + QuotedW(path);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &process));
    const std::string last = paths.empty() ? std::string() : PathFromWide(paths.back());
    for (int i = 0; i < 800 && !FileIsInUse(last) && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; ++i)
      Sleep(25);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    for (const std::wstring& path : paths)
      EXPECT_TRUE(FileIsInUse(PathFromWide(path))) << "file_holder did not take the file (" << code << ")";
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
};
