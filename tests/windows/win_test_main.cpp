// The Windows test program's entry. Every test runs as its own program, side by side with others
// on one display; each program takes a desktop of its own before it makes any window, so that the
// activation and the keyboard focus of one test's windows are never taken by another test's.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void UseOwnDesktop() {
  wchar_t name[64];
  wsprintfW(name, L"velarik-test-%lu", GetCurrentProcessId());
  HDESK desktop = CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desktop || !SetThreadDesktop(desktop))
    std::fprintf(stderr, "velarik tests: no desktop of their own (error %lu)\n", GetLastError());
}

}  // namespace

int main(int argc, char** argv) {
  UseOwnDesktop();
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Nothing after the results may keep the program alive: the results are written out, and the
  // program ends at once with gtest's verdict.
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}
