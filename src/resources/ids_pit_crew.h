#pragma once
// Numbers of the pit crew page (dialog 1011, tab "Mécaniciens"): controls, hidden texts and the
// strings it shows. Plain #defines: velarik.rc reads this file too.

// The crew picture.
#define IDC_CREW_IMPORT 100
#define IDC_CREW_EXPORT 101
#define IDC_CREW_LOAD 102
#define IDC_CREW_SAVE 103        // "Enregistrer sous..."
#define IDC_CREW_REMOVE 104      // "Enlever"
#define IDC_CREW_COPY 105        // "<<< Copier"
#define IDC_CREW_PICTURE 600     // sunken frame the picture is painted into
#define IDC_CREW_PREVIEW 601     // the colour preview
#define IDC_CREW_GRID 602        // the palette grid
#define IDC_CREW_SOFTWARE 700    // push-like radio buttons of the variant
#define IDC_CREW_HARDWARE 701
#define IDC_CREW_MAKE_SOFTWARE 702  // "<<<< Générer Software"
#define IDC_CREW_MAKE_HARDWARE 703  // "Générer Hardware  >>>>"
#define IDC_CREW_MODE_WHOLE 710     // part mode radio buttons: PITCREW.BMP, JM-XX1.JAM, JM-XXX.JAM
#define IDC_CREW_MODE_TOP 711
#define IDC_CREW_MODE_BOTTOM 712
#define IDC_CREW_PARTS 1000          // body-part list
#define IDC_CREW_COLOURS_IMPORT 1001
#define IDC_CREW_COLOURS_EXPORT 1002
#define IDC_CREW_GRID_MISSING 9995   // "INCAPABLE DE CHARGER L'IMAGE" over the grid
#define IDC_CREW_PREVIEW_MISSING 9996
#define IDC_CREW_NO_SOFTWARE 9997    // "AUCUN BITMAP DE MÉCANO SOFTWARE"
#define IDC_CREW_NO_HARDWARE 9998    // "AUCUN BITMAP DE MÉCANO HARDWARE"
#define IDC_CREW_PICTURE_MISSING 9999
#define IDC_CREW_PART_LABEL_FIRST 20000  // 20000..20012: hidden labels of the 13 body parts

// Strings of the page.
#define IDS_CREW_OPEN_SOFTWARE 1064      // "Ouvrir les mécaniciens Software"
#define IDS_CREW_OPEN_HARDWARE 1066      // "Ouvrir les mécaniciens Harware"
#define IDS_CREW_SAVE_SOFTWARE 1063      // "Enregistrer les mécaniciens Software sous..."
#define IDS_CREW_SAVE_HARDWARE 1065      // "Enregistrer les mécaniciens Hardware sous..."
#define IDS_CREW_OPEN_FILTER 1102        // "Fichier Graphiques (*.BMP,*.JAM)|*.BMP;*.JAM|"
#define IDS_CREW_SAVE_FILTER 1019        // "Fichier Bitmap (*.BMP)|*.BMP|"
#define IDS_CREW_BMP_EXTENSION 107       // "BMP"
#define IDS_CREW_ASK_REMOVE 1041         // "Etes-vous sûr de vouloir enlever le bitmap ?"
#define IDS_CREW_GAME_READ_FAILED 1061   // "Erreur en lisant les données de Zarvora!"
#define IDS_CREW_GAME_WRITE_FAILED 1062  // "Erreur en modifiant les données de Zarvora!"
#define IDS_CREW_TEXTURES_UNKNOWN 1130   // crew textures the program has no mask for: left alone
