#pragma once
// Outils > "Diagnostic de l'installation...": what works on the configured game, as a list the
// user can copy (velarik-cli doctor gives the same).
#include <windows.h>

// False when the dialog could not be created.
bool RunDoctorDialog(HWND owner);
