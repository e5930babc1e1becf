#pragma once
// The manual the build made, beside the test program (bin\help\).
#include <windows.h>

#include <string>

inline std::wstring BuiltManualFolder() {
  wchar_t program[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring folder = program;
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"help\\";
}
