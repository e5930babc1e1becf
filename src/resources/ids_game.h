#pragma once
// Numbers of the game area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.

// --- Configuration dialog ------------------------------------------------------------------------
#define IDD_CONFIGURATION 1005            // "Velarik Configuration"
#define IDC_CONFIG_GROUP 100              // "&Localiser le dossier 'Zarvora'"
#define IDC_CONFIG_FOLDER 101             // the game folder, at most 259 characters
#define IDC_CONFIG_BROWSE 102             // "&Parcourir"
#define IDC_CONFIG_HELP 103               // the help text with an example path
#define IDC_CONFIG_UNSUPPORTED_TEXT 10000 // hidden: "Version Insupporté de ZRV.EXE détecté!"
#define IDC_CONFIG_BROWSE_TITLE 10001     // hidden: "Localiser votre répertoire 'Zarvora'..."

// --- Strings -------------------------------------------------------------------------------------
#define IDS_CONFIG_NO_EXE 1042            // the entered folder holds no ZRV.EXE
#define IDS_GAME_READ_FAILED 1061         // "Erreur en lisant les données de Zarvora!"
#define IDS_GAME_WRITE_FAILED 1062        // "Erreur en modifiant les données de Zarvora!"
#define IDS_GAME_LAUNCH_FAILED 1043       // "Erreur en Lançant Zarvora!"
// Pit positions that are not a permutation of 0..10 at export. The text is still to be added to
// the string table: "Ordre des stands invalide! Chaque équipe doit avoir sa propre place dans la
// voie des stands."
#define IDS_PIT_ORDER_INVALID 1059
