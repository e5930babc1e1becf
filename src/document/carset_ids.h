#pragma once
// String numbers of the car-set file: the messages of saving and loading and the working-file
// names of the conversions the slot sources make. Plain #defines like the resource headers.
#define IDS_CARSET_OUT_OF_MEMORY 1002   // "Mémoire insufisante!"
#define IDS_CARSET_CANNOT_SAVE 1047     // "Imposible de Sauvegardé le Car Set!"
#define IDS_CARSET_CANNOT_OPEN 1050     // "Imposible d'ouvrir le Car Set!"
#define IDS_CARSET_NOT_VELARIK 1051     // "Le Fichier N'est pas un Car Set Velarik!"
#define IDS_CARSET_CORRUPT 1052         // "Fichier corrompu!"
#define IDS_CARSET_NEWER 1053           // "Ce Fichier require le dernière version de Velarik. ..."
#define IDS_CARSET_LEVEL_NAME_TEXT 101  // "Velarik-fr": the level-name text when no year is found

// Working files of conversions, formatted with workFolder, a number and a variant.
#define IDS_WORK_FILE_PIT_CREW 121      // "%s\Pjack%.2d%d.tmp"
#define IDS_WORK_FILE_CAR 122           // "%s\Car%.2d%d.tmp"
#define IDS_WORK_FILE_COCKPIT 123       // "%s\Cpit%.2d%d.tmp"
#define IDS_COCKPIT_TEMPLATE_FILE 130   // "HCOCKPIT.DAT", beside the program
#define IDS_WORK_FILE_PIT_STAND 133     // "%s\pitbox%.2d.tmp"
