#pragma once
// Numbers of the tyres page (dialog 1016): controls, the hidden texts of its template and the
// strings it uses. Plain #defines: velarik.rc reads this file too.

#define IDC_TYRES_SET_GROUP 599
#define IDC_TYRES_SET_FIRST 800        // 800 / 801: push-like radios labelled with the sets' names
#define IDC_TYRES_NAME 300             // the current set's name, at most 31 characters
#define IDC_TYRES_LEFT_GROUP 1500
#define IDC_TYRES_LEFT_PREVIEW 600     // the Software texture
#define IDC_TYRES_LEFT_NONE 9000       // "AUCUN BITMAP"
#define IDC_TYRES_LEFT_NO_DISPLAY 9001 // "INCAPABLE DE CHARGER L'IMAGE"
#define IDC_TYRES_LEFT_MODE_FIRST 700  // 700..702: "WHEEL.BMP", "WHXX0.JAM", "WHXX1.JAM"
#define IDC_TYRES_LEFT_IMPORT 200      // 200..204: "Importer", "Exporter", "Charger", "Enregistrer sous...", "Enlever"
#define IDC_TYRES_LEFT_EXPORT 201
#define IDC_TYRES_LEFT_LOAD 202
#define IDC_TYRES_LEFT_SAVE 203
#define IDC_TYRES_LEFT_REMOVE 204
#define IDC_TYRES_RIGHT_GROUP 1550
#define IDC_TYRES_HARDWARE_PREVIEW 650 // the Hardware texture (right modes 0-2)
#define IDC_TYRES_RAIN_PREVIEW 652     // the rain texture (right modes 3-5)
#define IDC_TYRES_RIGHT_NONE 9500
#define IDC_TYRES_RIGHT_NO_DISPLAY 9501
#define IDC_TYRES_RIGHT_MODE_FIRST 750 // 750..755: "WHEEL.BMP" .. "TREADX2.BMP"
#define IDC_TYRES_RIGHT_IMPORT 250     // 250..254 as 200..204
#define IDC_TYRES_RIGHT_EXPORT 251
#define IDC_TYRES_RIGHT_LOAD 252
#define IDC_TYRES_RIGHT_SAVE 253
#define IDC_TYRES_RIGHT_REMOVE 254
#define IDC_TYRES_TITLE_HARDWARE 10000 // hidden "Pneu Interne Hardware"
#define IDC_TYRES_TITLE_RAIN 10002     // hidden "Pneu de pluie software et hardware "

#define IDS_TYRES_WORK_FILE 120        // "%s\Tyres%d%d.tmp": working folder, number, variant
#define IDS_TYRES_WORK_FILE_TREAD 135  // "%s\Tread%d%d.tmp": working folder, set, 1
#define IDS_TYRES_TREAD_FILE 149       // "%s\ZRVJAMSH\TechJam\tread%d%d.bin"
#define IDS_TYRES_BMP_EXTENSION 107    // "BMP"
#define IDS_TYRES_BITMAP_FILTER 1019   // "Fichier Bitmap (*.BMP)|*.BMP|"
#define IDS_TYRES_GRAPHICS_FILTER 1102 // "Fichier Graphiques (*.BMP,*.JAM)|*.BMP;*.JAM|"
#define IDS_TYRES_REMOVE_QUESTION 1041
#define IDS_TYRES_OPEN_HARDWARE 1086   // "Ouvrir les pneus Hardware"
#define IDS_TYRES_SAVE_SOFTWARE 1087   // "Enregistrer les pneus Sofware sous..."
#define IDS_TYRES_OPEN_SOFTWARE 1088   // "Ouvrir les pneus Software"
#define IDS_TYRES_SAVE_HARDWARE 1089   // "Enregistrer les pneus Hardware sous..."
#define IDS_TYRES_SAVE_RAIN 1118       // "Enregistre les graphiques hardware de pneu pluie sous..."
#define IDS_TYRES_OPEN_RAIN 1119       // "Ouvre les graphiques hardware de pneu pluie."
