#pragma once
// Where the game keeps what the program reads and patches: the absolute file offsets inside the
// executable (one per build, picked by exeStatus) and inside the save-state file (one per layout,
// picked by saveStatus), with the sizes the program relies on. Every access to the executable
// takes its offset from one of these pairs.
#include <cstddef>
#include <cstdint>

struct BuildOffsets {
  uint32_t offset[2];  // by build (executable) or layout (save-state file) index
};

// --- Files in the game folder: "%s\NAME" applied to the game folder --------------------------
constexpr const char* GAME_EXE_NAME = "ZRV.EXE";
constexpr const char* GAME_SAVE_NAME = "F1GSTATE.SAV";

// --- Build signature -----------------------------------------------------------------------------
constexpr BuildOffsets EXE_SIGNATURE = {{0x809DDC, 0x80B6D4}};
constexpr size_t EXE_SIGNATURE_SIZE = 28;
constexpr size_t EXE_SIGNATURE_COMPARED = 27;  // the last character is not compared
// 0xA9 followed by the 27 characters "Mara Vilde & Tomas Quillant".
constexpr char EXE_SIGNATURE_BYTES[EXE_SIGNATURE_SIZE + 1] = "\xA9Mara Vilde & Tomas Quillant";

// --- Save-state file -----------------------------------------------------------------------------
constexpr uint32_t SAVE_FILE_SIZE[2] = {88138, 88334};
constexpr size_t CHECKSUM_TRAILER_SIZE = 4;

// --- Team and driver tables (executable) ---------------------------------------------------------
constexpr BuildOffsets EXE_DRIVER_NAMES = {{0x73A31C, 0x73B8B0}};     // 22 x 24 bytes
constexpr BuildOffsets EXE_TEAM_NAMES = {{0x73A52C, 0x73BAC0}};       // 11 x 13 bytes
constexpr BuildOffsets EXE_ENGINE_NAMES = {{0x73A5BB, 0x73BB4F}};     // 11 x 13 bytes
constexpr BuildOffsets EXE_CAR_NUMBERS = {{0x73A256, 0x73B7EA}};      // 22 bytes
constexpr BuildOffsets EXE_DRIVER_CODES = {{0x73A240, 0x73B7D4}};     // 22 bytes
constexpr BuildOffsets EXE_POWER_QUALIFYING = {{0x143A90, 0x144D40}}; // 11 x u16
constexpr BuildOffsets EXE_POWER_RACE = {{0x143AA6, 0x144D56}};       // 11 x u16
constexpr BuildOffsets EXE_PERFORMANCE = {{0x143ABC, 0x144D6C}};      // 22 x (u16, u16)
constexpr BuildOffsets EXE_ABILITY = {{0x143B14, 0x144DC4}};          // 22 x (u16, u16)
constexpr BuildOffsets EXE_FAILURE = {{0x143B6C, 0x144E1C}};          // 11 x u16
constexpr BuildOffsets EXE_TYRES = {{0x73A2C4, 0x73B858}};            // 11 x u32
constexpr BuildOffsets EXE_PIT_CREW_COLOURS = {{0x41BF38, 0x41D2B8}}; // 11 x 16 bytes
constexpr BuildOffsets EXE_PIT_ORDER = {{0x73B470, 0x73CA04}};        // 11 bytes

// --- Team and driver tables (save-state file; layout 1 = layout 0 + 196) -----------------------
constexpr BuildOffsets SAVE_DRIVER_CODES = {{87100, 87296}};
constexpr BuildOffsets SAVE_CAR_NUMBERS = {{87122, 87318}};
constexpr BuildOffsets SAVE_TYRES = {{87232, 87428}};
constexpr BuildOffsets SAVE_DRIVER_NAMES = {{87320, 87516}};
constexpr BuildOffsets SAVE_TEAM_NAMES = {{87848, 88044}};
constexpr BuildOffsets SAVE_ENGINE_NAMES = {{87991, 88187}};

// --- Season settings ---------------------------------------------------------------------------
constexpr BuildOffsets EXE_POWER_MODE_FIRST = {{0x36C67, 0x37F1E}};   // 1 byte: 0xFF fixed power
constexpr BuildOffsets EXE_POWER_MODE_SECOND = {{0x36E29, 0x380E0}};  // 1 byte, written only
constexpr BuildOffsets EXE_POINTS = {{0x73B456, 0x73C9EA}};           // 22 bytes, places 1..22
constexpr BuildOffsets SAVE_OPPOSITION_SPREAD = {{5792, 5988}};       // 1 byte

// --- Car-number placement: per team, records of i32 --------------------------------------------
constexpr BuildOffsets EXE_NUMBER_SOURCES = {{0x1810B0, 0x182430}};       // 96 bytes per team
constexpr BuildOffsets EXE_NUMBER_DESTINATIONS = {{0x1814D0, 0x182850}};  // 24 bytes per team
constexpr size_t NUMBER_SOURCES_RECORD_SIZE = 96;
constexpr size_t NUMBER_DESTINATIONS_RECORD_SIZE = 24;

// --- Damage: u16 operands ----------------------------------------------------------------------
constexpr BuildOffsets EXE_DAMAGE_CHAIN = {{0x13FC79, 0x140EE5}};  // coefficient k at + DAMAGE_CHAIN_STEPS
constexpr BuildOffsets EXE_WALL_DAMAGE = {{0x13EE0E, 0x14006E}};
constexpr BuildOffsets EXE_WALL_REBOUND = {{0x13EEBD, 0x14011D}};
constexpr BuildOffsets EXE_CAR_DAMAGE = {{0x13EE10, 0x140070}};
constexpr BuildOffsets EXE_CAR_REBOUND = {{0x13EE01, 0x140061}};
constexpr int DAMAGE_COEFFICIENT_COUNT = 22;
constexpr uint16_t DAMAGE_CHAIN_OFFSETS[DAMAGE_COEFFICIENT_COUNT] = {
    0, 4, 8, 12, 16, 19, 23, 27, 31, 36, 40, 44, 47, 51, 55, 59, 63, 67, 71, 75, 80, 84};

// --- Driver aids: five u16, each stored + 64 ---------------------------------------------------
constexpr BuildOffsets EXE_DRIVER_AIDS = {{0x722C18, 0x7240DC}};
constexpr int DRIVER_AID_LEVELS = 5;
constexpr uint16_t DRIVER_AIDS_STORED_BIAS = 64;

// --- Internal cameras: 9 x 10 i16, angles in game units ----------------------------------------
constexpr BuildOffsets EXE_CAMERAS = {{0x79E59E, 0x79FB36}};
constexpr int CAMERA_COUNT = 9;
constexpr int CAMERA_VALUE_COUNT = 10;
