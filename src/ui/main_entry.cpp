// The program's entry point: everything happens in RunVelarik (start-up, main window, message loop).
#include <windows.h>

#include "ui/app_main.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
  return RunVelarik(instance, commandLine, showCommand);
}
