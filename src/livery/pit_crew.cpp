/*
 * Moves a team's crew picture between the slot's stored source, the game's two JAM files, files
 * the user picks and the standard crew. The page's commands validate the team, build the new
 * picture in a buffer of their own, write a working file where the result has no other file to
 * stand for it, record the slot's source, and copy into the caller's picture last. Import and load
 * start from the slot's current picture so that replacing one half keeps the other. The
 * half-and-sheet geometry lives in PlaceSheetInPicture and PlacePictureInSheet, which the reading,
 * writing and saving paths share.
 */
#include "livery/pit_crew.h"

#include <cstring>
#include <vector>

#include "document/carset_ids.h"
#include "document/slots.h"
#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "livery/crew_colours.h"
#include "livery/crew_textures.h"
#include "livery/slot_sources.h"
#include "platform/work_files.h"
#include "resources/ids_graphics.h"
#include "resources/string_table.h"
#include "text/display_format.h"

namespace {

// One row more than a picture half, so a sheet of this height has a row with no place in the half;
// SheetFirstRow decides which one.
constexpr int CREW_TALL_ROWS = 255;
constexpr int CREW_JAM_IMAGES = 1;

int BytesPerPixel(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE ? 1 : 3; }

// Row y from the top of a bottom-up PackedDib.
uint8_t* RowFromTop(uint8_t* dib, int width, int height, GraphicsVariant variant, int y) {
  // Memory holds the bottom row first, so the top row of a 508-row picture (y = 0) is stored row
  // 507. The stride depends on the image's own width, which is why a picture and a sheet need
  // separate calls.
  return DibPixels(dib) + DibStride(width, VariantBitCount(variant)) * static_cast<size_t>(height - 1 - y);
}
const uint8_t* RowFromTop(const uint8_t* dib, int width, int height, GraphicsVariant variant, int y) {
  // The cast only reuses the address arithmetic above; the result becomes const again on return.
  return RowFromTop(const_cast<uint8_t*>(dib), width, height, variant, y);
}

// The first picture row of a half and the first sheet row it comes from.
int PictureFirstRow(int half) { return half == CREW_HALF_TOP ? 0 : CREW_HALF_ROWS; }
// The top half uses the sheet's last 254 rows: with 255 rows it starts at row 1 and skips row 0,
// with 254 it starts at row 0. The bottom half starts at row 0 in both cases and so leaves out row
// 254 of a tall sheet.
int SheetFirstRow(int half, int rows) { return half == CREW_HALF_TOP ? rows - CREW_HALF_ROWS : 0; }

// The two mask bits are accepted one at a time; CREW_HALVES_BOTH fails here, so callers split the
// mask first.
bool ValidHalf(int half) { return half == CREW_HALF_TOP || half == CREW_HALF_BOTTOM; }
bool ValidRows(int rows) { return rows == CREW_HALF_ROWS || rows == CREW_TALL_ROWS; }

// Software <-> Hardware for crew images: the crew key colour is the Hardware transparency.
bool ConvertCrewImage(const uint8_t* source, int width, int height, GraphicsVariant produced, uint8_t* out) {
  const GraphicsVariant from = produced == VARIANT_HARDWARE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  if (!DibMatches(source, width, height, from)) return false;
  // The source is const and the key colour has to be swapped before converting, so the edits go to
  // a copy.
  std::vector<uint8_t> copy(source, source + DibSize(width, height, from));
  if (produced == VARIANT_HARDWARE) {
    // Software transparency is index 0 whatever its palette colour. Giving entry 0 the key colour
    // makes those pixels come out as the key in 24-bit form.
    uint8_t* entry0 = copy.data() + DIB_HEADER_SIZE;  // blue, green, red, 0
    entry0[0] = ColourBlue(CREW_KEY_COLOUR);
    entry0[1] = ColourGreen(CREW_KEY_COLOUR);
    entry0[2] = ColourRed(CREW_KEY_COLOUR);
    return SoftwareToHardware(copy.data(), width, height, out);
  }
  const size_t stride = DibStride(width, 24);
  for (int y = 0; y < height; ++y) {
    // Rows can be taken in stored order because the swap does not depend on position. The pointer
    // is set anew for each row, as the stride may include padding after the last pixel.
    uint8_t* pixel = DibPixels(copy.data()) + stride * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x, pixel += 3)
      if (pixel[0] == ColourBlue(CREW_KEY_COLOUR) && pixel[1] == ColourGreen(CREW_KEY_COLOUR) &&
          pixel[2] == ColourRed(CREW_KEY_COLOUR)) {
        // Only an exact match of all three bytes counts as the key; a neighbouring shade stays an
        // ordinary colour.
        pixel[0] = ColourBlue(COLOUR_TRANSPARENT);
        pixel[1] = ColourGreen(COLOUR_TRANSPARENT);
        pixel[2] = ColourRed(COLOUR_TRANSPARENT);
      }
  }
  return HardwareToSoftware(copy.data(), width, height, out, true);
}

// The team indexes the array unchecked, so callers must have tested its range.
bool SlotEmpty(AppState& app, int team, GraphicsVariant variant) {
  return app.teams[team].pitCrewState[variant] == SLOT_EMPTY;
}

// The work picture a command starts from: the current picture when the slot holds one, else blank.
std::vector<uint8_t> StartingPicture(AppState& app, int team, GraphicsVariant variant, const uint8_t* picture) {
  std::vector<uint8_t> work(CrewPictureSize(variant));
  // The slot's state is tested first, so for an empty slot the caller's buffer is not read and
  // need not hold a picture.
  if (!SlotEmpty(app, team, variant) && DibMatches(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant))
    std::memcpy(work.data(), picture, work.size());
  else
    MakeBlankCrewPicture(work.data(), variant);
  return work;
}

bool SaveWorkPicture(const AppState& app, int number, GraphicsVariant variant, const uint8_t* picture,
                     std::string& path) {
  // The path is filled in even when the save fails, so it may be used only after a true result.
  // The variant goes into the file name alone; the format written is that of the picture itself.
  path = CrewWorkFile(app, number, variant);
  return SaveBitmapFile(path, picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT);
}

// Whole mode also gives the top half, so a 256-wide sheet loaded in that mode lands there.
int HalfOfMode(int mode) { return mode == CREW_MODE_BOTTOM ? CREW_HALF_BOTTOM : CREW_HALF_TOP; }

bool LoadBitmapIntoPicture(AppState& app, int team, GraphicsVariant variant, int mode, const std::string& path,
                           std::vector<uint8_t>& work, std::string& slotPath, unsigned& message) {
  message = IDS_BITMAP_OPEN_FAILED;
  PictureReadOptions options = PictureReadOptionsOf(app);
  if (variant == VARIANT_HARDWARE) options.transparentColour = CREW_KEY_COLOUR;  // see-through is the key
  options.seeThroughIsIndexZero = true;                                            // or index 0
  // The full picture size is tried first in every mode. Such a file replaces both halves, and the
  // slot can point at the user's own file, with no working copy.
  if (LoadBitmapFile(path, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant, work.data(), options)) {
    slotPath = path;
    return true;
  }
  for (int rows : {CREW_HALF_ROWS, CREW_TALL_ROWS}) {
    std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, rows, variant));
    if (!LoadBitmapFile(path, JAM_SHEET_WIDTH, rows, variant, sheet.data(), options)) continue;
    // The sheet fills one half only and the other keeps what the work picture holds. The combined
    // picture exists in no file yet, so it is saved and the slot gets that path.
    PlaceSheetInPicture(sheet.data(), rows, HalfOfMode(mode), work.data(), variant);
    return SaveWorkPicture(app, team, variant, work.data(), slotPath);
  }
  return false;
}

bool LoadJamIntoPicture(AppState& app, int team, GraphicsVariant variant, int mode, const std::string& path,
                        const std::vector<uint8_t>& start, std::vector<uint8_t>& work, std::string& slotPath,
                        unsigned& message) {
  message = IDS_JAM_IMPORT_FAILED;
  for (int rows : {CREW_HALF_ROWS, CREW_TALL_ROWS}) {
    // The file's variant is known only after decoding, so the buffer has the Hardware size, the
    // larger of the two at 3 bytes a pixel against 1 plus a palette.
    std::vector<uint8_t> decoded(DibSize(JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE));
    // The row count must be given to the decoder, so 254 is tried and then 255; a file that fits
    // neither variant at one height gets the next try.
    const int kind = JamReadFile(path, rows, decoded.data());
    if (kind == JAM_READ_NEITHER) continue;
    const GraphicsVariant found = kind == JAM_READ_SOFTWARE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
    std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, rows, variant));
    if (found == variant)
      std::memcpy(sheet.data(), decoded.data(), sheet.size());
    else if (!ConvertCrewImage(decoded.data(), JAM_SHEET_WIDTH, rows, variant, sheet.data()))
      continue;
    // Each try begins again from the starting picture, so nothing placed by an earlier height
    // remains.
    work = start;
    PlaceSheetInPicture(sheet.data(), rows, HalfOfMode(mode), work.data(), variant);
    // The offset keeps this file apart from the team's own working file: team 3 uses number 14
    // here, and number 3 for a bitmap half or an import.
    if (SaveWorkPicture(app, team + CREW_LOADED_JAM_NUMBER_OFFSET, variant, work.data(), slotPath)) return true;
  }
  return false;
}

}  // namespace

size_t CrewPictureSize(GraphicsVariant variant) { return DibSize(CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant); }

int CrewJamRows(int team) { return team == JAM_CREW_TALL_TEAM ? CREW_TALL_ROWS : CREW_HALF_ROWS; }

// Each team has two consecutive ids, top then bottom: team 3 gets the first crew id plus 6 and
// plus 7.
int CrewHalfJamId(int team, int half) {
  return JAM_ID_CREW_FIRST + 2 * team + (half == CREW_HALF_BOTTOM ? 1 : 0);
}

void MakeBlankCrewPicture(uint8_t* picture, GraphicsVariant variant) {
  MakeBlankImage(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, CREW_KEY_COLOUR, 0, variant);
}

void MakeBlankCrewSheet(uint8_t* sheet, int rows, GraphicsVariant variant) {
  MakeBlankImage(sheet, JAM_SHEET_WIDTH, rows, CREW_KEY_COLOUR, 0, variant);
}

// The picture must already have a valid header, since only pixels are copied. With 255 rows, sheet
// rows 1..254 go to picture rows 0..253 for the top, and sheet rows 0..253 to picture rows
// 254..507 for the bottom.
bool PlaceSheetInPicture(const uint8_t* sheet, int rows, int half, uint8_t* picture, GraphicsVariant variant) {
  if (!ValidHalf(half) || !ValidRows(rows) || !DibMatches(sheet, JAM_SHEET_WIDTH, rows, variant) ||
      !DibMatches(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant))
    return false;
  // Only the 172 leftmost columns are copied, 172 bytes a row in Software and 516 in Hardware; the
  // sheet's other 84 columns have no place in the picture.
  const size_t bytes = static_cast<size_t>(CREW_PICTURE_WIDTH) * BytesPerPixel(variant);
  for (int y = 0; y < CREW_HALF_ROWS; ++y)
    std::memcpy(RowFromTop(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant, PictureFirstRow(half) + y),
                RowFromTop(sheet, JAM_SHEET_WIDTH, rows, variant, SheetFirstRow(half, rows) + y), bytes);
  return true;
}

bool PlacePictureInSheet(const uint8_t* picture, int half, int rows, uint8_t* sheet, GraphicsVariant variant) {
  if (!ValidHalf(half) || !ValidRows(rows) || !DibMatches(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant))
    return false;
  // This writes the header as well as the pixels, so the sheet needs only the right size
  // beforehand. It also leaves columns 172..255 transparent.
  MakeBlankCrewSheet(sheet, rows, variant);
  const size_t bytes = static_cast<size_t>(CREW_PICTURE_WIDTH) * BytesPerPixel(variant);
  for (int y = 0; y < CREW_HALF_ROWS; ++y)
    std::memcpy(RowFromTop(sheet, JAM_SHEET_WIDTH, rows, variant, SheetFirstRow(half, rows) + y),
                RowFromTop(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant, PictureFirstRow(half) + y), bytes);
  // A 255-row bottom file: its last row repeats the picture's last row.
  if (half == CREW_HALF_BOTTOM && rows == CREW_TALL_ROWS)
    std::memcpy(RowFromTop(sheet, JAM_SHEET_WIDTH, rows, variant, rows - 1),
                RowFromTop(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant, CREW_PICTURE_HEIGHT - 1), bytes);
  return true;
}

bool ReadTeamCrewJams(const std::string& gameFolder, uint8_t* picture, int halves, int team,
                      GraphicsVariant variant, bool keepPixels, const ProgressReporter* progress) {
  if (team < 0 || team >= TEAM_COUNT || (halves & CREW_HALVES_BOTH) == 0) return false;
  const int rows = CrewJamRows(team);
  // A buffer without a valid picture is made blank even with keepPixels, because
  // PlaceSheetInPicture would refuse it.
  if (!keepPixels || !DibMatches(picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant))
    MakeBlankCrewPicture(picture, variant);
  std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, rows, variant));
  for (int half : {CREW_HALF_TOP, CREW_HALF_BOTTOM}) {
    if ((halves & half) == 0) continue;
    // The picture is changed in place, so a failure on the bottom file leaves a new top half;
    // ImportCrewFromGame therefore passes a work copy.
    if (!JamRead(gameFolder, CrewHalfJamId(team, half), variant, rows, CREW_JAM_IMAGES, sheet.data(), progress) ||
        !PlaceSheetInPicture(sheet.data(), rows, half, picture, variant))
      return false;
  }
  return true;
}

bool WriteTeamCrewJams(const std::string& gameFolder, const uint8_t* picture, int team, GraphicsVariant variant,
                       int halves, const ProgressReporter* progress) {
  if (team < 0 || team >= TEAM_COUNT || (halves & CREW_HALVES_BOTH) == 0) return false;
  const int rows = CrewJamRows(team);
  std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, rows, variant));
  for (int half : {CREW_HALF_TOP, CREW_HALF_BOTTOM}) {
    if ((halves & half) == 0) continue;
    // The one sheet buffer serves both halves, as it is made blank again on each pass. If the
    // bottom half fails, the top file has already been written.
    if (!PlacePictureInSheet(picture, half, rows, sheet.data(), variant) ||
        !JamWrite(sheet.data(), rows, CREW_JAM_IMAGES, gameFolder, CrewHalfJamId(team, half), variant, progress))
      return false;
  }
  return true;
}

bool ExportTeamPitCrew(AppState& app, int team, GraphicsVariant variant, const ProgressReporter* progress) {
  if (team < 0 || team >= TEAM_COUNT) return false;
  std::vector<uint8_t> picture(CrewPictureSize(variant));
  SlotFetchOptions options;
  options.documentVersion = app.documentVersion;
  bool has = false;
  // An empty slot counts as a failure here, so the game's files are not overwritten with a picture
  // that was not fetched. An out-of-range team returns earlier and sets no message.
  if (!LoadTeamPitCrew(app, team, variant, options, picture.data(), has) || !has ||
      !WriteTeamCrewJams(app.gameFolder, picture.data(), team, variant, CREW_HALVES_BOTH, progress)) {
    app.pendingMessage = IDS_JAM_WRITE_FAILED;
    return false;
  }
  return true;
}

std::string CrewWorkFile(const AppState& app, int number, GraphicsVariant variant) {
  return FormatDisplayText(AnsiString(IDS_WORK_FILE_PIT_CREW), {app.workFolder, number, static_cast<int>(variant)});
}

bool LoadTeamPitCrew(AppState& app, int team, GraphicsVariant variant, const SlotFetchOptions& options,
                     uint8_t* picture, bool& hasImage) {
  hasImage = false;
  if (team < 0 || team >= TEAM_COUNT) return false;
  return FetchGraphicImage(app, PitCrewSlotRef(app, team, variant), options, picture, hasImage);
}

bool ConvertCrewVariant(AppState& app, uint8_t* out, const uint8_t* source, GraphicsVariant sourceVariant, int team) {
  if (team < 0 || team >= TEAM_COUNT) return false;
  const GraphicsVariant produced = sourceVariant == VARIANT_SOFTWARE ? VARIANT_HARDWARE : VARIANT_SOFTWARE;
  const SlotRef slot = PitCrewSlotRef(app, team, produced);
  // The slot passed is the one to be produced; the check looks at its partner, the source variant,
  // before anything is written.
  if (!CanConvertFromPartner(slot)) return false;
  std::string workPath;
  // The result goes straight into the caller's buffer, so after a false return its contents should
  // not be relied on.
  if (!ConvertFromPartner(app, slot, source, out, workPath)) return false;
  return SetSlotSource(slot, SLOT_CONVERTED, workPath);
}

bool SetCrewSlot(AppState& app, int team, GraphicsVariant variant, uint16_t state, const std::string& path) {
  return SetSlotSource(PitCrewSlotRef(app, team, variant), state, path);
}

bool ImportCrewFromGame(AppState& app, int team, GraphicsVariant variant, int mode, uint8_t* picture,
                        unsigned& message) {
  message = IDS_JAM_IMPORT_FAILED;
  if (team < 0 || team >= TEAM_COUNT) return false;
  std::vector<uint8_t> work = StartingPicture(app, team, variant, picture);
  // Keeping the pixels is right even for an empty slot, since StartingPicture has then supplied a
  // blank picture.
  if (!ReadTeamCrewJams(app.gameFolder, work.data(), CrewHalvesOfMode(mode), team, variant, true)) return false;
  std::string path;
  // A half import mixes game pixels with the other half, which the game's files alone could not
  // reproduce, so the result needs its own file. A whole import can be read again from the game
  // and needs no path.
  if (mode != CREW_MODE_WHOLE) {
    if (!SaveWorkPicture(app, team, variant, work.data(), path) || !SetCrewSlot(app, team, variant, SLOT_FILE, path))
      return false;
  } else if (!SetCrewSlot(app, team, variant, SLOT_GAME, "")) {
    return false;
  }
  // The copy comes after the last step that can fail, so a false return leaves the caller's
  // picture unchanged.
  std::memcpy(picture, work.data(), work.size());
  message = 0;
  return true;
}

bool LoadCrewFile(AppState& app, int team, GraphicsVariant variant, int mode, const std::string& path,
                  uint8_t* picture, unsigned& message) {
  message = IDS_BITMAP_OPEN_FAILED;
  if (team < 0 || team >= TEAM_COUNT) return false;
  // Kept apart from the work buffer because the JAM path goes back to it for each height it tries.
  const std::vector<uint8_t> start = StartingPicture(app, team, variant, picture);
  std::vector<uint8_t> work = start;
  std::string slotPath;
  const bool loaded = FileKind(path) == FILE_KIND_JAM
                          ? LoadJamIntoPicture(app, team, variant, mode, path, start, work, slotPath, message)
                          : LoadBitmapIntoPicture(app, team, variant, mode, path, work, slotPath, message);
  if (!loaded || !SetCrewSlot(app, team, variant, SLOT_FILE, slotPath)) return false;
  std::memcpy(picture, work.data(), work.size());
  message = 0;
  return true;
}

bool SaveCrewPart(const AppState& app, int team, GraphicsVariant variant, int mode, const uint8_t* picture,
                  const std::string& path) {
  (void)app;
  if (mode == CREW_MODE_WHOLE) return SaveBitmapFile(path, picture, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT);
  // The half is saved at the height of the team's own JAM file, so the tall team gets a 255-row
  // bitmap and the others 254.
  const int rows = CrewJamRows(team);
  std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, rows, variant));
  return PlacePictureInSheet(picture, HalfOfMode(mode), rows, sheet.data(), variant) &&
         SaveBitmapFile(path, sheet.data(), JAM_SHEET_WIDTH, rows);
}

bool CopyStandardCrew(AppState& app, int team, GraphicsVariant variant, const std::string& standardCache,
                      uint8_t* picture) {
  if (team < 0 || team >= TEAM_COUNT) return false;
  // The standard crew is recoloured as an 8-bit picture for both variants; the Hardware form
  // arises only when the file is read back.
  std::vector<uint8_t> standard(CrewPictureSize(VARIANT_SOFTWARE));
  if (!LoadStandardCrew(app.gameFolder, standardCache, standard.data()) ||
      !RecolourCrew(standard.data(), CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, app.teams[team].pitCrewColours))
    return false;
  if (variant == VARIANT_HARDWARE) {
    // Index 0 must read back as the key colour in 24-bit form, so its palette entry is changed
    // before the file is saved.
    uint8_t* entry0 = standard.data() + DIB_HEADER_SIZE;
    entry0[0] = ColourBlue(CREW_KEY_COLOUR);
    entry0[1] = ColourGreen(CREW_KEY_COLOUR);
    entry0[2] = ColourRed(CREW_KEY_COLOUR);
  }
  std::string path;
  std::vector<uint8_t> work(CrewPictureSize(variant));
  // The order matters: the file has to exist before it is read back in the wanted variant, and the
  // slot is given its path only once that read has worked.
  if (!SaveWorkPicture(app, team, variant, standard.data(), path) ||
      !LoadBitmapFile(path, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, variant, work.data()) ||
      !SetCrewSlot(app, team, variant, SLOT_FILE, path))
    return false;
  std::memcpy(picture, work.data(), work.size());
  return true;
}
