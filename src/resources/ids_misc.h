#pragma once
// Numbers of the misc page (controls, strings). Plain #defines: velarik.rc reads this file too.

// Power of the player's car: the radio pair (fixed = 0, the car's = 1) and its game buttons.
#define IDC_MISC_POWER_FIXED 3000
#define IDC_MISC_POWER_CAR 3001
#define IDC_MISC_POWER_IMPORT 3800
#define IDC_MISC_POWER_EXPORT 3801

// Opposition spread (2000 + value), the eight level names, the year list and their game buttons.
#define IDC_MISC_SPREAD_FIRST 2000
#define IDC_MISC_SPREAD_LAST 2002
#define IDC_MISC_NAME_FIRST 2500
#define IDC_MISC_NAME_LAST 2507
#define IDC_MISC_YEAR_LIST 2900
#define IDC_MISC_NAMES_IMPORT 2600
#define IDC_MISC_NAMES_EXPORT 2601

// Championship points of places 1..22, the presets and their game buttons.
#define IDC_MISC_POINTS_FIRST 1000
#define IDC_MISC_POINTS_LAST 1021
#define IDC_MISC_PRESET_F1 1100
#define IDC_MISC_PRESET_CART 1101
#define IDC_MISC_PRESET_ALL 1102
#define IDC_MISC_POINTS_IMPORT 1200
#define IDC_MISC_POINTS_EXPORT 1201

// Hidden text: the first entry of the year list.
#define IDC_MISC_FORMAT_NO_YEAR 10000

#define IDS_MISC_GAME_READ_FAILED 1061   // "Erreur en lisant les données de Zarvora!"
#define IDS_MISC_GAME_WRITE_FAILED 1062  // "Erreur en modifiant les données de Zarvora!"
#define IDS_MISC_EXPORT_DONE 1044        // "Fichier modifié avec Succes !"
#define IDS_MISC_PROGRAM_NAME 101        // "Velarik-fr"
#define IDS_MISC_YEAR_FORMAT 300         // "%s Levels"
