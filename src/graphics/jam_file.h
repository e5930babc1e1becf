#pragma once
// Reading and rewriting the game's JAM files. None of these shows a message: they return success
// or failure, and on failure the caller's image and the game's file are as they were.
//
// Progress, when a reporter is given: the file's path, then for a Software file the counter
// "entry i of n" and one step per directory entry, for a Hardware file the counter "n of n" and one
// step. A caller that counts its own steps passes a reporter without `step`.
#include <cstdint>
#include <string>

#include "graphics/graphics_variant.h"
#include "graphics/jam_software.h"  // JAM_ANY_COUNT, JAM_SHEET_WIDTH
#include "platform/progress.h"

// JamRead: the game's file of `jamId` in the variant, which must have `rows` rows and `count`
// images, decoded into `image`: an 8-bit PackedDib of 256 x rows with the game palette (Software)
// or a 24-bit one (Hardware); DibSize(256, rows, variant) bytes.
// With `bitmapPath`, a Hardware result is also saved there as a BMP file, and a Software result is
// saved there instead of being delivered (`image` untouched, and may be null).
bool JamRead(const std::string& gameFolder, int jamId, GraphicsVariant variant, int rows, int count,
             uint8_t* image, const ProgressReporter* progress = nullptr, const char* bitmapPath = nullptr);

// The same for a file named by its path; `count` may be JAM_ANY_COUNT.
bool JamReadPath(const std::string& path, GraphicsVariant variant, int rows, int count, uint8_t* image,
                 const ProgressReporter* progress = nullptr, const char* bitmapPath = nullptr);

// JamReadFile: a JAM file the user chose, of either variant, with `rows` rows and any image count.
// Returns 1 when it decoded as Software, 2 as Hardware, 0 when neither. `image` must hold a 24-bit
// sheet (DibSize(256, rows, VARIANT_HARDWARE) bytes) unless `bitmapPath` is given and `image` null.
int JamReadFile(const std::string& path, int rows, uint8_t* image, const char* bitmapPath = nullptr);

constexpr int JAM_READ_NEITHER = 0;
constexpr int JAM_READ_SOFTWARE = 1;
constexpr int JAM_READ_HARDWARE = 2;

// JamWrite: rewrites the game's file of `jamId` with the pixels of `image` (a PackedDib of
// 256 x rows in the variant's depth), keeping everything of the file but the pixels (Software:
// tables rebuilt; the wheel textures 50-53 get the identity table). Fails unless the installed
// file has `rows` rows and `count` images. The new content is written completely to a temporary
// file beside the old one, which it then replaces: a failure leaves the game's file as it was.
bool JamWrite(const uint8_t* image, int rows, int count, const std::string& gameFolder, int jamId,
              GraphicsVariant variant, const ProgressReporter* progress = nullptr);

// The same for a file named by its path.
bool JamWritePath(const std::string& path, GraphicsVariant variant, const uint8_t* image, int rows,
                  int count, bool identityTables, const ProgressReporter* progress = nullptr);
