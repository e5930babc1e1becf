#pragma once
// The car set in memory and the program-wide state that owns it.
//
// Every block is allocated once at start-up and kept for the run; a new car set and a load
// overwrite the blocks in place. The sizes stated here are what the car-set file, the game tables
// and the copies between working and staging records rely on.
#include <cstddef>
#include <cstdint>

#include "graphics/graphics_variant.h"

constexpr int TEAM_COUNT = 11;
constexpr int CAR_COUNT = 22;          // car index c = 2 * team + driver slot
constexpr int TEAM_RECORD_COUNT = 22;  // records 0..10 the car set, 11..21 the staging copy
constexpr int SCRATCH_TEAMS = 11;      // index of the first staging record
constexpr int PATH_CAPACITY = 260;     // 259 characters and the terminating NUL
constexpr int TEAM_NAME_CAPACITY = 13;
constexpr int DRIVER_NAME_CAPACITY = 24;
constexpr int TYRE_SET_NAME_CAPACITY = 32;
constexpr int LEVEL_NAME_CAPACITY = 32;
constexpr int LANGUAGE_COUNT = 8;
constexpr int POINTS_PLACES = 22;
constexpr int TYRE_SET_COUNT = 2;   // tyre sets 1 and 2, held at index 0 and 1
constexpr int PIT_STAND_COUNT = 2;  // one pit-stand slot per variant
constexpr int INFO_TEXT_CAPACITY = 20001;  // 20,000 characters and the NUL
constexpr size_t IMAGE_WORK_SIZE = 1024000;
constexpr size_t HELMET_IMAGES_SIZE = 592504;
constexpr size_t HELMET_SOFTWARE_DIB_SIZE = 85544;   // 256x330, 8-bit, with header and palette
constexpr size_t HELMET_HARDWARE_DIB_SIZE = 253480;  // 256x330, 24-bit, with header
// The helmet buffer holds the Software sheet, the Hardware sheet and a work area as large as the
// Hardware sheet, back to back.
static_assert(HELMET_SOFTWARE_DIB_SIZE + 2 * HELMET_HARDWARE_DIB_SIZE == HELMET_IMAGES_SIZE);
constexpr size_t TRANSFER_OPTIONS_SIZE = 1024;
constexpr size_t TYRES_PAGE_WORK_SIZE = 3081336;
constexpr size_t DRIVER_MENU_PAGE_WORK_SIZE = 3762816;

// Where a graphic's pixels are.
enum SlotState : uint16_t {
  SLOT_EMPTY = 0,      // absent from the car set
  SLOT_FILE = 1,       // an image file on disk (the path)
  SLOT_GAME = 2,       // the installed game's own file
  SLOT_CARSET = 3,     // the current car-set file
  SLOT_CONVERTED = 4,  // a conversion of the other variant; path = working bitmap, empty = redo
};


// Opaque window-system handles; the Win32 shell stores HWND, HICON, ... here.
using NativeHandle = void*;

struct DriverBlock {
  char name[DRIVER_NAME_CAPACITY];
  uint16_t performanceQualifying;
  uint16_t performanceRace;
  int16_t abilityQualifying;
  int16_t abilityRace;
  uint16_t sFlag;
};
static_assert(sizeof(DriverBlock) == 34);

struct TeamRecord {
  char teamName[TEAM_NAME_CAPACITY];
  char engineName[TEAM_NAME_CAPACITY];
  uint16_t enginePowerQualifying;
  uint16_t enginePowerRace;
  uint16_t failureProbability;
  uint16_t carNumber[2];
  DriverBlock driver[2];
  uint16_t numberPlace[3][2];      // per side (left, front, right): destination x, y
  uint16_t numberSource[2][3][4];  // per car and side: x, y, width, height
  // Slot pairs: both paths first, then both states, Software first.
  char carPath[2][PATH_CAPACITY];
  uint16_t carState[2];
  char cockpitPath[2][PATH_CAPACITY];
  uint16_t cockpitState[2];
  char pitCrewPath[2][PATH_CAPACITY];
  uint16_t pitCrewState[2];
  uint8_t pitCrewColours[16];
  uint16_t pitPosition;
  char driverMenuPath[PATH_CAPACITY];
  uint16_t driverMenuState;
  uint16_t tyreMaker;
  // 1 when the number placement came from the game, a car-set file or the user; 0 for a new car
  // set's zeros, which an export must not write over the game's placement.
  uint16_t numberPlacementSet;
};

struct PitStandSlot {
  char path[PATH_CAPACITY];
  uint16_t state;
};

struct TyreSet {
  char name[TYRE_SET_NAME_CAPACITY];
  char texturePath[2][PATH_CAPACITY];
  uint16_t textureState[2];
  char rainPath[PATH_CAPACITY];  // Hardware only
  uint16_t rainState;
};

struct SeasonSettings {
  uint8_t points[POINTS_PLACES];
  uint16_t oppositionSpread;  // 0 all equal, 1 the program's levels, 2 random
  char levelName[LANGUAGE_COUNT][LEVEL_NAME_CAPACITY];
  uint16_t powerDependsOnCar;  // 1 the car's power, 0 fixed
};

struct PageRect {
  int32_t x, y, width, height;
};

struct AppState {
  // Document bookkeeping.
  uint32_t documentVersion;  // 0 untitled; else 100 or 110, the format last loaded or saved
  uint32_t documentModified;
  char* documentPath;  // [PATH_CAPACITY]

  // Game identification.
  int32_t exeStatus;
  int32_t saveStatus;
  uint32_t pendingMessage;  // string number a failed operation leaves for its caller; 0 = none

  // Shell handles.
  NativeHandle instance, mainWindow, currentPage, teamListWindow, statusPage, progressWindow;
  NativeHandle appIcon, documentIcon;
  NativeHandle toolbar, rebar, toolbarBitmap;
  PageRect pageRect;
  int32_t teamListX, teamListWidth;

  // Paths.
  char* workFolder;    // [PATH_CAPACITY]
  char* settingsPath;  // [PATH_CAPACITY]
  char* gameFolder;    // [PATH_CAPACITY]

  uint32_t currentTeam;

  // The car set.
  TeamRecord* teams;  // [TEAM_RECORD_COUNT]; teams + SCRATCH_TEAMS is the staging copy
  uint32_t helmetsPresent[2];
  uint8_t* helmetImages;  // [HELMET_IMAGES_SIZE]: Software dib, Hardware dib, work area
  PitStandSlot* pitStands;  // [PIT_STAND_COUNT], index = GraphicsVariant
  TyreSet* tyres;           // [TYRE_SET_COUNT]
  SeasonSettings* season;
  char* infoText;  // [INFO_TEXT_CAPACITY]
  uint16_t hasInfoText;

  uint16_t showInfoOnOpen, infoDialogMode, disclaimerCounter;
  // Pictures: 1 when conversions to the game palette diffuse their error ("Tramage"), a setting
  // kept in the settings file, not part of the car set.
  uint16_t ditherConversions;

  // Work buffers.
  uint8_t* imageWork;  // [IMAGE_WORK_SIZE]
  uint8_t* tyresPageWork;
  uint8_t* driverMenuPageWork;
  int32_t progressTotal;
  uint8_t transferOptions[TRANSFER_OPTIONS_SIZE];
};

inline TeamRecord* ScratchTeams(AppState& app) { return app.teams + SCRATCH_TEAMS; }
