#pragma once
// Numbers of the tools dialogs (controls, strings). Plain #defines: velarik.rc reads this file too.

// --- Damage editor ("Editeur de domage de la voiture") ----------------------------------------
#define IDD_DAMAGE_EDITOR 1060
#define IDC_DAMAGE_COEFFICIENT_FIRST 1000  // 1000..1021, the parts' coefficients
#define IDC_DAMAGE_LABEL_FIRST 1100        // 1100..1121, their labels
#define IDC_DAMAGE_COLLISION_FIRST 6000    // 6000 wall damage, 6001 wall rebound, 6002 car damage, 6003 car rebound
#define IDC_DAMAGE_AREA_FIRST 7000         // 7000 "Chassis", 7001 "Ailerons", 7002 "Roues"
#define IDC_DAMAGE_IMPORT 7500
#define IDC_DAMAGE_EXPORT 7501
#define IDC_DAMAGE_DEFAULTS 7502
#define IDC_DAMAGE_PICTURE 7600  // the frame the car's picture is painted in

// --- Driver aids editor ("Editeur D'aide Aux Pilotes") ---------------------------------------
#define IDD_DRIVER_AIDS_EDITOR 1061
#define IDC_AIDS_BOX_FIRST 100  // 100 + 8 * level + column
#define IDC_AIDS_LEGEND_FIRST 200  // 200 + column: the legend's icons
#define IDC_AIDS_IMPORT 900
#define IDC_AIDS_EXPORT 901
#define IDC_AIDS_DEFAULTS 902

// --- Internal camera editor ("Editeur de Caméra Interne") ------------------------------------
#define IDD_CAMERA_EDITOR 1062
#define IDC_CAMERA_IMPORT 101
#define IDC_CAMERA_EXPORT 102
#define IDC_CAMERA_DEFAULTS 103
#define IDC_CAMERA_VALUE_FIRST 200   // 200..209, the shown camera's values
#define IDC_CAMERA_SPIN_FIRST 300    // 300..309, the up-down bar beside each value
#define IDC_CAMERA_RADIO_FIRST 800   // 800..808, cameras 1..9
#define IDC_CAMERA_FORMAT_RADIO 10000       // hidden: "Camera [%.2d]"
#define IDC_CAMERA_MESSAGE_COORDINATE 10001 // hidden: "Coordonner: -32768 to 32767."
#define IDC_CAMERA_MESSAGE_ANGLE 10002      // hidden: "Angle: -180 to 180."
#define IDC_CAMERA_MESSAGE_VALUE 10003      // hidden: "Valeur : -32768 to 32767."

#define IDS_TOOLS_GAME_READ_FAILED 1061   // "Erreur en lisant les données de Zarvora!"
#define IDS_TOOLS_GAME_WRITE_FAILED 1062  // "Erreur en modifiant les données de Zarvora!"
#define IDS_TOOLS_EXPORT_DONE 1044        // "Fichier modifié avec Succes !"
