#pragma once
// Numbers of the pages area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.

// The page dialogs, one per tab of the main window (tab order: teams, performance, cars, helmets,
// driver menu, cockpits, pit crew, pit stands, tyres, misc).
#define IDD_PAGE_HELMETS 1010
#define IDD_PAGE_PIT_CREW 1011
#define IDD_PAGE_TEAMS 1013
#define IDD_PAGE_CARS 1014
#define IDD_PAGE_COCKPITS 1015
#define IDD_PAGE_TYRES 1016
#define IDD_PAGE_DRIVER_MENU 1028
#define IDD_PAGE_MISC 1029
#define IDD_PAGE_PIT_STANDS 1037
#define IDD_PAGE_PERFORMANCE 1040
