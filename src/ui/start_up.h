#pragma once
// The program's start-up and end, in pieces that RunVelarik strings together and that tests call
// one by one: StartVelarik does everything up to the message loop, RunMessageLoop runs it, and
// StopVelarik ends a run that a test started without the loop.
#include <windows.h>

#include <string>

#include "platform/file_system.h"

struct StartOptions {
  HINSTANCE instance = nullptr;
  // Full Windows-1252 path of the program file; the settings file and the working folder go
  // beside it, the help file is looked for there.
  std::string programFilePath;
  // The whole command line: the car set to open, or empty.
  std::wstring commandLine;
  int showCommand = SW_SHOWNORMAL;
  // The time of day that names the working folder; the clock's when not fixed.
  bool fixedTime = false;
  TimeOfDay time{};
};

// Start-up up to the message loop: state, settings, working folder, icons, a fresh car set, game
// identification, the car set of the command line, the main window and the start-up dialogs.
// False when something the program cannot run without fails: "Mémoire insufisante!" has been
// shown and everything made so far is gone again (the program then ends with exit code 1).
bool StartVelarik(const StartOptions& options);

// The message loop: each message goes to the main window's accelerators, then to the main window
// as a dialog message, and only then to its window. Returns the quit message's code.
int RunMessageLoop();
// One message through the first two stages of the loop; true when one of them took it.
bool OfferToMainWindow(MSG& message);

// Ends a run started by StartVelarik without the loop: destroys the main window (which writes the
// settings, removes the working folder and frees the state, without asking anything) and takes
// the quit message off the queue. Returns the quit code, or -1 when none was posted.
int StopVelarik();

// The path of the car set named by the command line: the whole line, without the spaces around it
// and without one pair of quotes around it (as Explorer passes a dropped file); Windows-1252.
std::string CarSetPathFromCommandLine(const wchar_t* commandLine);

// The program file of the running start-up (StartOptions::programFilePath).
const std::string& RunningProgramFile();
