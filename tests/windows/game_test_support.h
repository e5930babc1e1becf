#pragma once
// For the game tests under Wine: running the build's own programs (the stand-in generator,
// velarik-cli.exe) beside the test program, and stand-in installations made with them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

// The folder of the running test program: the build's bin folder, where its other programs are.
inline std::wstring BinFolder() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD n = 0;
  while ((n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) >= path.size())
    path.resize(path.size() * 2);  // a full buffer: the name was cut
  path.resize(n);
  return path.substr(0, path.find_last_of(L'\\'));
}

// Runs `program` of the bin folder with a command line tail; gives its exit code (-1 when it could
// not be started or did not end within two minutes) and what it wrote on its standard output.
inline int RunBinProgram(const std::wstring& program, const std::wstring& arguments, std::string* output = nullptr) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring command = L"\"" + BinFolder() + L"\\" + program + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return -1;
  }
  std::string text;
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(readEnd, chunk, sizeof chunk, &n, nullptr) && n > 0) text.append(chunk, n);
  CloseHandle(readEnd);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (output) *output = text;
  return static_cast<int>(code);
}

inline std::wstring QuotedW(const std::wstring& text) { return L"\"" + text + L"\""; }

// velarik-cli.exe with a command line tail, expecting `expectedExit`; gives what it printed.
inline std::string RunCliW(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

// A file's bytes (none when it cannot be read).
inline std::vector<uint8_t> WholeFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// A stand-in installation written into `folder` by velarik-standin.exe with the given options.
inline void WriteStandinW(const std::wstring& folder, const std::wstring& options = L"") {
  std::string output;
  ASSERT_EQ(RunBinProgram(L"velarik-standin.exe", QuotedW(folder) + L" " + options, &output), 0) << output;
}
