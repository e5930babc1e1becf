/*
 * Supplies an entry point that ignores its arguments and returns zero.
 */
#include "shell/app_main.h"

int RunVelarik(HINSTANCE, const wchar_t*, int) { return 0; }
