#pragma once
// Numbers of the info area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.

// The artwork sheet (680 x 232) and the pieces the status page and the About dialog cut from it.
#define IDB_INFO_ARTWORK 1005
#define ART_LOGO_X 0
#define ART_LOGO_Y 0
#define ART_LOGO_WIDTH 504
#define ART_LOGO_HEIGHT 112
#define ART_LOGO_ABOUT_HEIGHT 87  // the About dialog shows the logo's top rows only
#define ART_BANNER_X 0
#define ART_BANNER_Y 112
#define ART_BANNER_WIDTH 680
#define ART_BANNER_HEIGHT 100
#define ART_STRIP_X 0
#define ART_STRIP_Y 212
#define ART_STRIP_WIDTH 655
#define ART_STRIP_HEIGHT 20
#define ART_EMBLEM_X 505
#define ART_EMBLEM_Y 0
#define ART_EMBLEM_WIDTH 175
#define ART_EMBLEM_HEIGHT 39

// The version and build date that the version lines, the credits and the disclaimer carry.
#define VELARIK_VERSION_MAJOR 1
#define VELARIK_VERSION_MINOR 13
#define VELARIK_BUILD_DAY 18
#define VELARIK_BUILD_MONTH 11
#define VELARIK_BUILD_YEAR 2000
// The version as text ("1.13"): this header is its one source, for the About box, the command-line
// tool and the release's name (the build reads the two numbers above).
#define VELARIK_TEXT_OF(x) #x
#define VELARIK_TEXT_OF_NUMBER(x) VELARIK_TEXT_OF(x)
#define VELARIK_VERSION_TEXT VELARIK_TEXT_OF_NUMBER(VELARIK_VERSION_MAJOR) "." VELARIK_TEXT_OF_NUMBER(VELARIK_VERSION_MINOR)

// Status page (child of the main window, shown at start-up).
#define IDD_STATUS_PAGE 1032
#define IDC_STATUS_RECT_RED 101     // hidden rectangles that only place the painting
#define IDC_STATUS_RECT_LOGO 102
#define IDC_STATUS_RECT_BANNER 103
#define IDC_STATUS_RECT_WHITE 104
#define IDC_STATUS_RECT_BLACK 105
#define IDC_STATUS_RECT_STRIP 106
#define IDC_STATUS_RECT_EMBLEM 107
#define IDC_STATUS_EXE_LABEL 1001   // "ZRV.EXE : "
#define IDC_STATUS_EXE_BUILD 1002   // initially "????"
#define IDC_STATUS_EXE_STATE 1003   // initially "PAS TROUVÉ!!"
#define IDC_STATUS_SAVE_LABEL 1011  // "F1GSTATE.SAV :"
#define IDC_STATUS_SAVE_LAYOUT 1012
#define IDC_STATUS_SAVE_STATE 1013
#define IDC_STATUS_VERSION 1500     // format text for version and build date
#define IDC_STATUS_CREDITS 1501
#define IDC_STATUS_TEXT_V100 20000  // hidden source texts
#define IDC_STATUS_TEXT_V113 20001
#define IDC_STATUS_TEXT_UNKNOWN 20051
#define IDC_STATUS_TEXT_OK 20052
#define IDC_STATUS_TEXT_DAMAGED 20053
#define STATUS_PAGE_TIMER 1
#define STATUS_PAGE_TIMEOUT_MS 8000

// About dialog.
#define IDD_ABOUT 1004
#define IDC_ABOUT_RECT_RED 101
#define IDC_ABOUT_RECT_LOGO 102
#define IDC_ABOUT_RECT_BANNER 103
#define IDC_ABOUT_RECT_STRIP 104
#define IDC_ABOUT_RECT_WHITE 105
#define IDC_ABOUT_CREDITS 200  // format text for version and build date

// Disclaimer.
#define IDD_DISCLAIMER 1003
#define IDC_DISCLAIMER_ICON 500
#define IDC_DISCLAIMER_HEADING 204  // format text for the version
#define IDC_DISCLAIMER_TERMS 200
#define IDC_DISCLAIMER_WARRANTY 201
#define IDC_DISCLAIMER_PUBLISHER 202

// Car-set information editor.
#define IDD_INFO_EDITOR 1027
#define IDC_INFO_EDIT 101
#define IDC_INFO_COUNTER 102
#define IDC_INFO_LOAD 104     // "Charger"
#define IDC_INFO_SAVE_AS 105  // "Enregistrer sous..."
#define IDC_INFO_COUNTER_FORMAT 202  // hidden "[%.5d/%.5d chars]"
#define INFO_TEXT_LIMIT 20000

// About car set (the information text, display only).
#define IDD_ABOUT_CARSET 1026
#define IDC_ABOUT_CARSET_TEXT 101
#define IDC_ABOUT_CARSET_FRAME 102

// The enlarged view of a picture (a captionless popup without controls).
#define IDD_ENLARGED_VIEW 1021

// Strings.
#define IDS_INFO_LOAD_TITLE 1069     // "Charger Texte"
#define IDS_INFO_SAVE_TITLE 1070     // "Enregistrer le Texte sous..."
#define IDS_INFO_TEXT_FILTER 1071    // "Fichier Texte (*.TXT)|*.TXT|"
#define IDS_INFO_TEXT_EXTENSION 108  // "TXT"
#define IDS_INFO_LOAD_FAILED 1067    // "Imposible de Charger le Fichier!"
#define IDS_INFO_SAVE_FAILED 1068    // "Imposible d'enregistrer le Fichier!"
