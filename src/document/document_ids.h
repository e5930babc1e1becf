#pragma once
// String numbers the car-set document uses. Plain #defines like the resource headers, so a header
// of another area naming the same string the same way does not clash.
#define IDS_PROGRAM_NAME 101            // "Velarik-fr"
#define IDS_LEVEL_NAME_FORMAT_FIRST 300 // "%s Levels" ... "Níveis de %s", one per language (300..307)
#define IDS_BITMAP_OPEN_FAILED 1021     // "Echech lors de l'ouverture du bitmap!"
#define IDS_JAM_IMPORT_FAILED 1023      // "Echeclors de l'importation du fichier JAM!"
#define IDS_DEFAULT_TEAM_NAME 1054      // "Nom équipe"
#define IDS_DEFAULT_ENGINE_NAME 1055    // "Moteur"
#define IDS_DEFAULT_DRIVER_NAME 1056    // "Nom Pilote"
#define IDS_CARSET_READ_FAILED 1060     // "Erreur en lisant les données du Car Set!"
#define IDS_TYRE_SET_NAME_FORMAT 1090   // "Pneu %d"
