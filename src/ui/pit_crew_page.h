#pragma once
// The pit crew page (dialog 1011, tab "Mécaniciens"): the current team's mechanic with the jack
// in both variants (its two JAM files per team) and the team's crew colours, shown on a preview
// recoloured live and edited body part by body part. Each creation first runs the preparation of
// the game's crew textures (shell/crew_start_up.h). The page host creates it with this procedure
// and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK PitCrewPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
