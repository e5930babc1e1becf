#pragma once
// String numbers used by the platform layer: the settings file's names, the work-file prefix and
// the file-kind extensions. Plain #defines: velarik.rc may read this file too.

#define IDS_WORK_FILE_PREFIX 101             // "Velarik-fr": work files take its first three characters
#define IDS_FILE_KIND_BMP 107                // "BMP"
#define IDS_FILE_KIND_TXT 108                // "TXT"
#define IDS_FILE_KIND_PER 109                // "PER"
#define IDS_SETTINGS_KEY_CARSET_INFO 110     // "CarSetInfo"
#define IDS_SETTINGS_KEY_DISCLAIMER 111      // "Disclaimer"
#define IDS_SETTINGS_CONFIGURATION 113       // "Configuration"
#define IDS_SETTINGS_KEY_GAME_FOLDER 114     // "ZRVRép"
#define IDS_SETTINGS_DIRECTORIES 115         // "Directorys"
#define IDS_SETTINGS_NO_VALUE 116            // "%$": the settings file's marker for "no value"
#define IDS_FILE_KIND_JAM 129                // "JAM"
#define IDS_FILE_KIND_ZRU 131                // "ZRU"

// Held files, long paths, the run's working folder
#define IDS_WORK_FOLDER_FAILED 48400         // "Impossible de créer le dossier de travail de Velarik."
#define IDS_FILE_IN_USE 48401                // "Le fichier %s est utilisé par un autre programme : ..."
#define IDS_PATH_TOO_LONG 48402              // "Chemin trop long pour Velarik (%s) : %d caractères, au plus %d."
