#pragma once
// Numbers of the pit-stands page (dialog 1037, tab "Stands"). Plain #defines: velarik.rc reads this file too.
#define IDC_PIT_SHEET_IMPORT 200          // "Importer": the game's sheet
#define IDC_PIT_SHEET_EXPORT 201          // "Exporter"
#define IDC_PIT_SHEET_LOAD 202            // "Carger": BMP or JAM
#define IDC_PIT_SHEET_SAVE 203            // "Enregistrer sous..."
#define IDC_PIT_ORDER_HELP 204            // "Ordre"
#define IDC_PIT_SHEET_REMOVE 205          // "Enlever"
#define IDC_PIT_STRIP_LOAD 250            // "Charger": the team's strip
#define IDC_PIT_STRIP_SAVE 251            // "Enregistrer sous..."
#define IDC_PIT_STRIP_PREVIEW 600         // the team's strip
#define IDC_PIT_SHEET_PREVIEW 601         // the whole sheet
#define IDC_PIT_TEAM_LABEL 602            // the team's name
#define IDC_PIT_LANE_LIST 1000            // the teams in pit-lane order
#define IDC_PIT_ORDER_IMPORT 1003         // "Importer": ReadPitOrder
#define IDC_PIT_ORDER_EXPORT 1004         // "Exporter": WritePitOrder
#define IDC_PIT_SOFTWARE 7000             // "Software"
#define IDC_PIT_HARDWARE 7001             // "Hardware"
#define IDC_PIT_GENERATE_SOFTWARE 7002    // "<< Générer Software"
#define IDC_PIT_GENERATE_HARDWARE 7003    // "Générer Hardware >>"
#define IDC_PIT_STRIP_CANNOT_LOAD 9000    // "INCAPABLE DE CHARGER L'IMAGE"
#define IDC_PIT_STRIP_NO_SOFTWARE 9002    // "PAS DE GRAPHIQUE SOFTWARE"
#define IDC_PIT_STRIP_NO_HARDWARE 9003    // "PAS DE GRAPHIQUE HARDWARE"
#define IDC_PIT_SHEET_CANNOT_LOAD 9004
#define IDC_PIT_SHEET_NO_SOFTWARE 9005
#define IDC_PIT_SHEET_NO_HARDWARE 9006
#define IDC_PIT_ORDER_TEXT 25000          // hidden: the "Ordre" explanation
#define IDC_PIT_ORDER_TITLE 25001         // hidden: "Ordre des fichier"

#define IDS_PIT_SHEET_OPEN_HARDWARE 1107
#define IDS_PIT_SHEET_SAVE_HARDWARE 1108
#define IDS_PIT_SHEET_OPEN_SOFTWARE 1109
#define IDS_PIT_SHEET_SAVE_SOFTWARE 1110
#define IDS_PIT_STRIP_OPEN_HARDWARE 1111
#define IDS_PIT_STRIP_SAVE_HARDWARE 1112
#define IDS_PIT_STRIP_OPEN_SOFTWARE 1113
#define IDS_PIT_STRIP_SAVE_SOFTWARE 1114
