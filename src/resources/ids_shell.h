#pragma once
// Numbers of the shell area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.

// --- Resources -------------------------------------------------------------------------------
#define IDI_PROGRAM 1000         // program icon (appIcon)
#define IDM_MAIN_MENU 1001       // menu of the main dialog
#define IDB_TOOLBAR_LARGE 1002   // eight 24 x 22 images, magenta background: the rebar toolbar
#define IDD_TEAM_LIST 1007       // the team list pane
#define IDI_DOCUMENT 1008        // car-set document icon (documentIcon)
#define IDD_MAIN 1009            // the main dialog
#define IDB_TOOLBAR_SMALL 1012   // eight 16 x 15 images, magenta background: the plain toolbar
#define IDA_MAIN 7321            // accelerators of the main window

// --- Controls of the main dialog ---------------------------------------------------------------
#define IDC_MAIN_TABS 6013          // the tab control
#define IDC_MAIN_ETCHED_LINE 9999   // two-pixel etched line under a plain toolbar
#define IDC_MAIN_REBAR 9001         // the rebar holding the toolbar band
#define IDC_MAIN_TOOLBAR 9002       // the toolbar
#define MAIN_TOOLBAR_BAND_ID 9999   // identifier of the rebar band

// --- Team list pane (dialog 1007) ---------------------------------------------------------------
#define IDC_TEAM_LIST_GROUP 149          // the group "Equipes" the buttons are laid out in
#define IDC_TEAM_BUTTON_FIRST 150        // buttons 150..160, one per team
#define IDC_TEAM_BUTTON_LAST 160
#define IDC_TEAM_LIST_FORMAT_BOTH 10000  // hidden " %s - %s": team name, engine name
#define IDC_TEAM_LIST_FORMAT_ONE 10001   // hidden " %s": the one name that is not empty

// --- Menu commands (the toolbar buttons use the same numbers) -----------------------------------
#define IDM_FILE_NEW 6000
#define IDM_FILE_OPEN 6001
#define IDM_FILE_SAVE 6002
#define IDM_FILE_SAVE_AS 6003
#define IDM_GAME_IMPORT 6004
#define IDM_GAME_EXPORT 6005
#define IDM_GAME_LAUNCH 6006
#define IDM_HELP_ABOUT 6007
#define IDM_HELP_CONTENTS 6008
#define IDM_FILE_QUIT 6009
#define IDM_HELP_DISCLAIMER 6010
#define IDM_OPTIONS_CONFIGURATION 6012
#define IDM_TOOLS_DRIVER_AIDS 6015
#define IDM_TOOLS_CAMERAS 6016
#define IDM_HELP_ABOUT_CARSET 6017
#define IDM_OPTIONS_CARSET_INFO 6018
#define IDM_TOOLS_DAMAGE 6019
// Alt+S: the toolbar's Save (Save as for a car set without a file). The menu item "Sauvegarder"
// is greyed then, and a greyed item would swallow its accelerator.
#define IDM_FILE_SAVE_KEY 6020

// --- Strings ------------------------------------------------------------------------------------
#define IDS_COMCTL32_FILE 102          // "\\comctl32.dll", after the system folder
#define IDS_INIT_COMMON_CONTROLS 103   // "InitCommonControlsEx"
#define IDS_REBAR_CLASS 104            // "ReBarWindow32"
#define IDS_UNTITLED 105               // "....."
#define IDS_CARSET_EXTENSION 106       // "ZRV"
#define IDS_HELP_FILE 148              // "velarik.hlp"
#define IDS_TOOLBAR_FAILED 1000        // "Echec lors de la création de la bar d'outils!\n(COMCTL32.DLL)"
#define IDS_OUT_OF_MEMORY 1002         // "Mémoire insufisante!"
#define IDS_OPEN_CARSET_TITLE 1005     // "Ouvrir le Car Set"
#define IDS_SAVE_CARSET_TITLE 1006     // "Enregistrer le Car Set sous..."
#define IDS_OPEN_CARSET_FILTER 1007    // "Velarik Car Sets (*.ZRV)|*.ZRV|"
#define IDS_SAVE_CARSET_FILTER 1008    // the same, for the save dialog
#define IDS_MAIN_TITLE_FORMAT 1010     // "Velarik-fr v%d.%d - [ %s ]"
#define IDS_LAUNCH_FAILED 1043         // "Erreur en Lançant Zarvora!"
#define IDS_CARSET_SAVE_FAILED 1047    // "Imposible de Sauvegardé le Car Set!"
#define IDS_TAB_TEAMS 1092             // "Équipes"
#define IDS_TAB_CARS 1093              // "Voitures"
#define IDS_TAB_COCKPITS 1094          // "Cockpit"
#define IDS_TAB_PIT_CREW 1095          // "Mécaniciens"
#define IDS_TAB_HELMETS 1096           // "Casques"
#define IDS_TAB_TYRES 1097             // "Pneus"
#define IDS_TAB_DRIVER_MENU 1098       // "Menu Pilotes"
#define IDS_TAB_MISC 1104              // "Divers"
#define IDS_TAB_PIT_STANDS 1120        // "Stands"
#define IDS_TAB_PERFORMANCE 1122       // "Performance"

// --- The manual and the window's fit (49000-49199) ---------------------------------------------
#define IDM_HELP_PAGE 49000            // F1: the manual's page of what the main window shows
#define IDS_MANUAL_MISSING 49010       // the manual is not beside the program
#define IDS_MANUAL_NOT_OPENED 49011    // the system found nothing to open the manual with
