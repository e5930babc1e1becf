#pragma once
// Where the stand-in game keeps its data. The stand-in plays the game's part, so it keeps its own
// record of its files' layout rather than borrowing the editor's: a slip on either side shows up as
// a failed round trip in the tests instead of agreeing with itself. The game program of the Windows
// build reads its own tables through this header too.
#include <cstddef>
#include <cstdint>

namespace standin {

constexpr int BUILDS = 2;
constexpr int TEAMS = 11;
constexpr int CARS = 22;

// The build signature: 0xA9 and "Mara Vilde & Tomas Quillant", 28 bytes.
constexpr uint32_t SIGNATURE_AT[BUILDS] = {8429020, 8435412};
constexpr char SIGNATURE[] = "\xA9Mara Vilde & Tomas Quillant";
constexpr size_t SIGNATURE_SIZE = 28;

// The executable's length: a little past the signature, rounded to a whole page.
constexpr uint32_t EXE_SIZE[BUILDS] = {0x80A000, 0x80C000};

// Team and driver tables of the executable.
constexpr uint32_t DRIVER_NAMES_AT[BUILDS] = {0x73A31C, 0x73B8B0};   // 22 x 24 bytes
constexpr uint32_t TEAM_NAMES_AT[BUILDS] = {0x73A52C, 0x73BAC0};     // 11 x 13 bytes
constexpr uint32_t ENGINE_NAMES_AT[BUILDS] = {0x73A5BB, 0x73BB4F};   // 11 x 13 bytes
constexpr uint32_t CAR_NUMBERS_AT[BUILDS] = {0x73A256, 0x73B7EA};    // 22 bytes
constexpr uint32_t DRIVER_CODES_AT[BUILDS] = {0x73A240, 0x73B7D4};   // 22 bytes
constexpr uint32_t POWER_QUALIFYING_AT[BUILDS] = {0x143A90, 0x144D40};  // 11 x u16
constexpr uint32_t POWER_RACE_AT[BUILDS] = {0x143AA6, 0x144D56};        // 11 x u16
constexpr uint32_t PERFORMANCE_AT[BUILDS] = {0x143ABC, 0x144D6C};       // 22 x 2 u16
constexpr uint32_t ABILITY_AT[BUILDS] = {0x143B14, 0x144DC4};           // 22 x 2 u16
constexpr uint32_t FAILURE_AT[BUILDS] = {0x143B6C, 0x144E1C};           // 11 x u16
constexpr uint32_t TYRES_AT[BUILDS] = {0x73A2C4, 0x73B858};             // 11 x u32
constexpr uint32_t CREW_COLOURS_AT[BUILDS] = {4308792, 4313784};        // 11 x 16 bytes
constexpr uint32_t PIT_ORDER_AT[BUILDS] = {0x73B470, 0x73CA04};         // 11 bytes

constexpr size_t DRIVER_NAME_SIZE = 24;
constexpr size_t TEAM_NAME_SIZE = 13;
constexpr uint16_t POWER_BIAS = 0x8031;  // powers are stored as BHP + 32,817
constexpr uint32_t TYRES_FIRST_MAKER = 0x03350334;
constexpr uint32_t TYRES_SECOND_MAKER = 0x03370336;

// Season settings of the executable.
constexpr uint32_t POWER_MODE_AT[BUILDS][2] = {{224359, 224809}, {229150, 229600}};
constexpr uint32_t POINTS_AT[BUILDS] = {7582806, 7588330};

// Car-number placement: per team 96 bytes of sources, 24 of destinations, i32 values.
constexpr uint32_t NUMBER_SOURCES_AT[BUILDS] = {0x1810B0, 0x182430};
constexpr uint32_t NUMBER_DESTINATIONS_AT[BUILDS] = {0x1814D0, 0x182850};

// Damage: u16 operands.
constexpr uint32_t DAMAGE_CHAIN_AT[BUILDS] = {0x13FC79, 0x140EE5};
constexpr uint32_t WALL_DAMAGE_AT[BUILDS] = {0x13EE0E, 0x14006E};
constexpr uint32_t WALL_REBOUND_AT[BUILDS] = {0x13EEBD, 0x14011D};
constexpr uint32_t CAR_DAMAGE_AT[BUILDS] = {0x13EE10, 0x140070};
constexpr uint32_t CAR_REBOUND_AT[BUILDS] = {0x13EE01, 0x140061};
// Distance of each coefficient from the one before it (the first from the chain's base).
constexpr int DAMAGE_STEPS[22] = {0, 4, 4, 4, 4, 3, 4, 4, 4, 5, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 5, 4};

// Driver aids: five u16 words, each stored + 64.
constexpr uint32_t DRIVER_AIDS_AT[BUILDS] = {0x722C18, 0x7240DC};

// Internal cameras: 9 x 10 i16, angles in game units.
constexpr uint32_t CAMERAS_AT[BUILDS] = {0x79E59E, 0x79FB36};

// The save-state file, by layout.
constexpr uint32_t SAVE_SIZE[BUILDS] = {88138, 88334};
constexpr uint32_t SAVE_DRIVER_CODES_AT[BUILDS] = {87100, 87296};
constexpr uint32_t SAVE_CAR_NUMBERS_AT[BUILDS] = {87122, 87318};
constexpr uint32_t SAVE_TYRES_AT[BUILDS] = {87232, 87428};
constexpr uint32_t SAVE_DRIVER_NAMES_AT[BUILDS] = {87320, 87516};
constexpr uint32_t SAVE_TEAM_NAMES_AT[BUILDS] = {87848, 88044};
constexpr uint32_t SAVE_ENGINE_NAMES_AT[BUILDS] = {87991, 88187};
constexpr uint32_t SAVE_SPREAD_AT[BUILDS] = {5792, 5988};

}  // namespace standin
