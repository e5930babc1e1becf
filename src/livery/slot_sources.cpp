/*
 * Supplies the pixels of the slots' graphics from bitmap files, the game's files, the car-set file
 * or the slot's other variant, and converts between 8-bit Software and 24-bit Hardware images.
 * FetchGraphicImage hands FetchSlotImage a set of reader callbacks that share one context holding
 * the AppState. The conversion callback leads to ConvertFromPartner, which may call
 * FetchGraphicImage again for the partner slot. Cars and pit stands convert directly, cockpits go
 * through a template for the rows Software lacks, and pit crews swap their transparent colour on
 * the way. Helmet sheets have no slot and are filled from JAM files part by part.
 */
#include "livery/slot_sources.h"

#include <cstring>
#include <vector>

#include "document/carset_ids.h"
#include "document/carset_image.h"
#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/driver_menu.h"
#include "livery/pit_crew.h"
#include "livery/tyres.h"
#include "menuarchive/menu_sheet.h"
#include "platform/program_settings.h"
#include "platform/work_files.h"
#include "resources/string_table.h"
#include "text/display_format.h"

namespace {

constexpr int CAR_JAM_ROWS = 384, CAR_JAM_IMAGES = 3;
constexpr int COCKPIT_JAM_IMAGES = 1;
constexpr int PIT_STAND_JAM_ROWS = 176, PIT_STAND_JAM_IMAGES = 11;
constexpr int HELMET_D_IMAGES = 12, HELMET_E_IMAGES = 10;

// Cockpits: the Software one is the top strip of the Hardware one; the HCOCKPIT.DAT template
// (256 x 192, 8-bit) gives the rest, two of its values standing for colours of the strip.
constexpr int COCKPIT_WIDTH = 256;
constexpr int COCKPIT_SOFTWARE_ROWS = 64;
constexpr int COCKPIT_HARDWARE_ROWS = 256;
constexpr int COCKPIT_TEMPLATE_ROWS = COCKPIT_HARDWARE_ROWS - COCKPIT_SOFTWARE_ROWS;
constexpr int COCKPIT_TEMPLATE_SOURCE_JAM = JAM_ID_COCKPIT_FIRST + 1;  // the second team's cockpit
constexpr uint8_t TEMPLATE_COLOUR_A = 254;  // takes the strip's pixel at (1, 1)
constexpr uint8_t TEMPLATE_COLOUR_B = 252;  // takes the strip's pixel at (90, 63)
// Picture coordinates, counted from the top: y = 63 is the last row of the 64-row strip and so the
// first in memory.
constexpr int COLOUR_A_X = 1, COLOUR_A_Y = 1, COLOUR_B_X = 90, COLOUR_B_Y = 63;
constexpr uint8_t TEMPLATE_BODY_INDEX = 96;  // the game cockpit's body colour marks colour A

// Pit crews: transparency is palette index 0 in Software and this key colour in Hardware.
constexpr uint8_t CREW_KEY_BLUE = 248, CREW_KEY_GREEN = 252, CREW_KEY_RED = 0;

// Reaches the readers as a void pointer. It is a local of FetchGraphicImage, so a reader must not
// keep the pointer after the fetch.
struct SourceContext {
  AppState* app;
};

// The tyres page's graphic of a tyre-texture or rain-tyre slot.
TyreGraphic TyreGraphicOfSlot(const SlotRef& slot) {
  // Rain tyres are tested first, because the variant alone would make them an ordinary Hardware
  // texture.
  if (slot.graphic == GRAPHIC_RAIN_TYRE) return TYRE_RAIN_TEXTURE;
  return slot.variant == VARIANT_SOFTWARE ? TYRE_SOFTWARE_TEXTURE : TYRE_HARDWARE_TEXTURE;
}

const CarSetSectionLayout& GraphicLayout(SlotGraphic graphic) {
  return SectionLayout(GraphicSection(graphic));
}

// Picture row y (top-down) of a bottom-up PackedDib.
const uint8_t* PictureRow(const uint8_t* dib, int width, int height, int bitCount, int y) {
  // Row 0 of the picture is the last in memory: in a 64-row image, y = 1 is memory row 62. The
  // caller must keep y within 0..height - 1.
  return DibPixels(dib) + DibStride(width, bitCount) * static_cast<size_t>(height - 1 - y);
}

std::string WorkFile(const AppState& app, unsigned format, int number, int variant) {
  return FormatDisplayText(AnsiString(format), {app.workFolder, number, variant});
}

// --- Readers -----------------------------------------------------------------------------------

bool ReadBitmap(void* context, const SlotRef& slot, const char* path, void* image) {
  const AppState& app = *static_cast<SourceContext*>(context)->app;
  // Driver menus have their own loader and skip the size lookup and picture options below.
  if (slot.graphic == GRAPHIC_DRIVER_MENU) return LoadSheetBitmap(path, static_cast<uint8_t*>(image));
  int width = 0, height = 0;
  if (!GraphicImageSize(slot.graphic, slot.variant, width, height)) return false;
  PictureReadOptions options = PictureReadOptionsOf(app);
  // A see-through pixel of a Hardware crew picture is the crew's own key colour.
  if (slot.graphic == GRAPHIC_PIT_CREW && slot.variant == VARIANT_HARDWARE)
    options.transparentColour = MakeColourRef(CREW_KEY_RED, CREW_KEY_GREEN, CREW_KEY_BLUE);
  options.seeThroughIsIndexZero = slot.graphic == GRAPHIC_PIT_CREW;
  return LoadBitmapFile(path, width, height, slot.variant, static_cast<uint8_t*>(image), options);
}

bool ReadGame(void* context, const SlotRef& slot, void* image) {
  const AppState& app = *static_cast<SourceContext*>(context)->app;
  auto* out = static_cast<uint8_t*>(image);
  switch (slot.graphic) {
    case GRAPHIC_CAR:
      // The teams' liveries have consecutive JAM ids, so the slot's index is added to the first;
      // cockpits work the same way.
      return JamRead(app.gameFolder, JAM_ID_LIVERY_FIRST + slot.index, slot.variant, CAR_JAM_ROWS,
                     CAR_JAM_IMAGES, out);
    case GRAPHIC_COCKPIT:
      return JamRead(app.gameFolder, JAM_ID_COCKPIT_FIRST + slot.index, slot.variant,
                     slot.variant == VARIANT_SOFTWARE ? COCKPIT_SOFTWARE_ROWS : COCKPIT_HARDWARE_ROWS,
                     COCKPIT_JAM_IMAGES, out);
    case GRAPHIC_PIT_STAND:
      // One JAM file holds the whole sheet, so slot.index plays no part.
      return JamRead(app.gameFolder, JAM_ID_PIT_STANDS, slot.variant, PIT_STAND_JAM_ROWS,
                     PIT_STAND_JAM_IMAGES, out);
    case GRAPHIC_TYRE_TEXTURE:
    case GRAPHIC_RAIN_TYRE:
      return ReadTyreGraphicFromGame(app.gameFolder, slot.index, TyreGraphicOfSlot(slot), out);
    case GRAPHIC_PIT_CREW:  // both halves from the team's two JAM files
      return ReadTeamCrewJams(app.gameFolder, out, CREW_HALVES_BOTH, slot.index, slot.variant, false);
    case GRAPHIC_DRIVER_MENU:
      return ReadGameMenuSheet(app, slot.index, out);
    default:
      return false;
  }
}

bool ReadCarSet(void* context, const SlotRef& slot, void* image) {
  const AppState& app = *static_cast<SourceContext*>(context)->app;
  // Any result other than CARSET_IMAGE_STORED counts as a failed read.
  return ReadCarSetImage(app.documentPath, app.documentVersion, GraphicSection(slot.graphic), slot.index,
                         slot.variant, CARSET_READ, static_cast<uint8_t*>(image)) == CARSET_IMAGE_STORED;
}

bool ConvertPartnerCallback(void* context, const SlotRef& slot, void* image, std::string& workPath) {
  AppState& app = *static_cast<SourceContext*>(context)->app;
  // The null partner image makes ConvertFromPartner fetch the partner's pixels itself.
  return ConvertFromPartner(app, slot, nullptr, static_cast<uint8_t*>(image), workPath);
}

// Stores the address of the context, not a copy, so the context must outlive the use of the
// callbacks.
SlotFetchCallbacks CallbacksFor(SourceContext& context) {
  SlotFetchCallbacks callbacks;
  callbacks.context = &context;
  callbacks.readBitmap = ReadBitmap;
  callbacks.convertPartner = ConvertPartnerCallback;
  callbacks.readGame = ReadGame;
  callbacks.readCarSet = ReadCarSet;
  return callbacks;
}

// The partner of a two-variant slot, as a slot of its own.
SlotRef PartnerOf(const SlotRef& slot) {
  // The copy keeps the graphic and index; then the two sides' paths and states change places. 1 -
  // variant turns 0 into 1 and 1 into 0, so the variant must be one of these two.
  SlotRef partner = slot;
  partner.path = slot.partnerPath;
  partner.state = slot.partnerState;
  partner.partnerPath = slot.path;
  partner.partnerState = slot.state;
  partner.variant = static_cast<GraphicsVariant>(1 - slot.variant);
  return partner;
}

// --- Conversions -----------------------------------------------------------------------------

bool ConvertPlain(const uint8_t* source, GraphicsVariant produced, int width, int height, bool keepZero,
                  SoftwareConversion conversion, uint8_t* image) {
  // keepZero and conversion matter only on the way to Software, where 24-bit colours have to be
  // fitted to a palette.
  if (produced == VARIANT_HARDWARE) return SoftwareToHardware(source, width, height, image);
  return HardwareToSoftware(source, width, height, image, keepZero, conversion);
}

bool CockpitToSoftware(const uint8_t* hardware, SoftwareConversion conversion, uint8_t* image) {
  // The whole 256 x 256 picture is converted into a buffer first, because image has room for only
  // the 64-row strip.
  std::vector<uint8_t> full(DibSize(COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, VARIANT_SOFTWARE));
  if (!HardwareToSoftware(hardware, COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, full.data(), false, conversion))
    return false;
  // The top 64 picture rows are the last 64 rows in memory.
  WriteDibHeader(image, COCKPIT_WIDTH, COCKPIT_SOFTWARE_ROWS, VARIANT_SOFTWARE);
  const size_t stride = DibStride(COCKPIT_WIDTH, 8);
  // Skips 192 rows of 256 bytes, 49152 in all, and copies the remaining 16384.
  std::memcpy(DibPixels(image),
              DibPixels(full.data()) + stride * (COCKPIT_HARDWARE_ROWS - COCKPIT_SOFTWARE_ROWS),
              stride * COCKPIT_SOFTWARE_ROWS);
  return true;
}

// Rebuilds HCOCKPIT.DAT from the game's second cockpit: its body colour becomes colour A and
// everything else colour B.
bool BuildCockpitTemplate(const AppState& app, const std::string& templatePath, uint8_t* templ) {
  std::vector<uint8_t> hardware(DibSize(COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, VARIANT_HARDWARE));
  std::vector<uint8_t> software(DibSize(COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, VARIANT_SOFTWARE));
  // The game's picture is brought to palette indexes so that the body colour can be recognised by
  // its index. The program's dither setting is not passed on, so the template does not depend on
  // it.
  if (!JamRead(app.gameFolder, COCKPIT_TEMPLATE_SOURCE_JAM, VARIANT_HARDWARE, COCKPIT_HARDWARE_ROWS,
               COCKPIT_JAM_IMAGES, hardware.data()) ||
      !HardwareToSoftware(hardware.data(), COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, software.data(), false))
    return false;
  WriteDibHeader(templ, COCKPIT_WIDTH, COCKPIT_TEMPLATE_ROWS, VARIANT_SOFTWARE);
  // Picture rows 64..255 are the first 192 rows in memory.
  const size_t count = DibStride(COCKPIT_WIDTH, 8) * COCKPIT_TEMPLATE_ROWS;
  const uint8_t* in = DibPixels(software.data());
  uint8_t* out = DibPixels(templ);
  // The result holds just two values: index 96 becomes 254, and any other, say 10, becomes 252.
  // CockpitStripToHardware later replaces both with colours of the strip.
  for (size_t i = 0; i < count; ++i) out[i] = in[i] == TEMPLATE_BODY_INDEX ? TEMPLATE_COLOUR_A : TEMPLATE_COLOUR_B;
  SaveBitmapFile(templatePath, templ, COCKPIT_WIDTH, COCKPIT_TEMPLATE_ROWS);  // a cache: best effort
  return true;
}

bool CockpitTemplate(const AppState& app, uint8_t* templ) {
  // A cache kept with the settings (a protected program folder does not take it).
  const std::string path = app.settingsPath && app.settingsPath[0]
                               ? BesideSettingsFile(app.settingsPath, AnsiString(IDS_COCKPIT_TEMPLATE_FILE))
                               : ProgramFolderPath(IDS_COCKPIT_TEMPLATE_FILE);
  PictureReadOptions markers;
  markers.keepIndexes = true;  // 252 and 254 mark the strip's colours, whatever table the file has
  if (FileExists(path) &&
      LoadBitmapFile(path, COCKPIT_WIDTH, COCKPIT_TEMPLATE_ROWS, VARIANT_SOFTWARE, templ, markers))
    return true;
  // Reached when the file is missing or does not load. If the rebuilt template could not be saved,
  // the next call comes here again.
  return BuildCockpitTemplate(app, path, templ);
}

bool CockpitToHardware(const AppState& app, const uint8_t* strip, uint8_t* image) {
  std::vector<uint8_t> templ(DibSize(COCKPIT_WIDTH, COCKPIT_TEMPLATE_ROWS, VARIANT_SOFTWARE));
  // The strip is checked first, so a wrong one does not cause the template to be loaded or built.
  return DibMatches(strip, COCKPIT_WIDTH, COCKPIT_SOFTWARE_ROWS, VARIANT_SOFTWARE) &&
         CockpitTemplate(app, templ.data()) && CockpitStripToHardware(strip, templ.data(), image);
}

bool CrewConvert(const uint8_t* source, GraphicsVariant produced, int width, int height,
                 SoftwareConversion conversion, uint8_t* image) {
  // Both directions recolour their input before converting it, so they work on a copy and leave
  // the caller's image alone. The copy has the size of the source's variant, the opposite of the
  // one produced.
  std::vector<uint8_t> copy(source, source + DibSize(width, height, static_cast<GraphicsVariant>(1 - produced)));
  if (produced == VARIANT_HARDWARE) {
    // Changing this one table entry recolours all pixels of index 0 at once, so transparency comes
    // out as the crew's key colour.
    uint8_t* entry0 = copy.data() + DIB_HEADER_SIZE;  // colour-table entry 0: blue, green, red, 0
    entry0[0] = CREW_KEY_BLUE;
    entry0[1] = CREW_KEY_GREEN;
    entry0[2] = CREW_KEY_RED;
    return SoftwareToHardware(copy.data(), width, height, image);
  }
  // The loop below walks width * height pixels of three bytes, so the shape must be known to match
  // first.
  if (!DibMatches(copy.data(), width, height, VARIANT_HARDWARE)) return false;
  uint8_t* pixel = DibPixels(copy.data());
  // Steps from row to row without skipping padding, which needs a stride of exactly width * 3.
  // That holds for widths divisible by 4: 256 pixels take 768 bytes.
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i, pixel += 3)
    if (pixel[0] == CREW_KEY_BLUE && pixel[1] == CREW_KEY_GREEN && pixel[2] == CREW_KEY_RED) {
      // Only an exact match in all three channels is transparent; blue 248, green 251, red 0 stays
      // an ordinary colour. The key becomes COLOUR_TRANSPARENT, the colour that stands for
      // transparency in the other graphics.
      pixel[0] = ColourBlue(COLOUR_TRANSPARENT);
      pixel[1] = ColourGreen(COLOUR_TRANSPARENT);
      pixel[2] = ColourRed(COLOUR_TRANSPARENT);
    }
  // Crews are the one graphic converted with keepZero set; cars, pit stands and cockpits pass
  // false.
  return HardwareToSoftware(copy.data(), width, height, image, true, conversion);
}

bool ConvertImage(const AppState& app, const SlotRef& slot, const uint8_t* source, uint8_t* image) {
  int width = 0, height = 0;
  const GraphicsVariant from = static_cast<GraphicsVariant>(1 - slot.variant);
  // This is the size of the source. Plain and crew conversions use it for the result too, so their
  // two variants must be equally large. Cockpits differ in height (64 and 256 rows) and use their
  // own constants.
  if (!GraphicImageSize(slot.graphic, from, width, height)) return false;
  switch (slot.graphic) {
    case GRAPHIC_CAR:
    case GRAPHIC_PIT_STAND:
      return ConvertPlain(source, slot.variant, width, height, false, ConversionOf(app), image);
    case GRAPHIC_COCKPIT:
      return slot.variant == VARIANT_SOFTWARE ? CockpitToSoftware(source, ConversionOf(app), image)
                                              : CockpitToHardware(app, source, image);
    case GRAPHIC_PIT_CREW:
      return CrewConvert(source, slot.variant, width, height, ConversionOf(app), image);
    default:
      return false;
  }
}

// The variant is part of the name, so the working files of a slot's two variants do not overwrite
// each other: car 3 in Hardware gives Car031.tmp.
std::string ConversionWorkFile(const AppState& app, const SlotRef& slot) {
  switch (slot.graphic) {
    case GRAPHIC_CAR: return WorkFile(app, IDS_WORK_FILE_CAR, slot.index, slot.variant);
    case GRAPHIC_COCKPIT: return WorkFile(app, IDS_WORK_FILE_COCKPIT, slot.index, slot.variant);
    case GRAPHIC_PIT_CREW: return WorkFile(app, IDS_WORK_FILE_PIT_CREW, slot.index, slot.variant);
    // Pit stands come here, with no index in the name because there is one sheet per variant.
    // Other graphics are stopped earlier by HasConversions.
    default: return FormatDisplayText(AnsiString(IDS_WORK_FILE_PIT_STAND), {app.workFolder, slot.variant});
  }
}

bool HasConversions(SlotGraphic graphic) {
  // Must agree with ConvertImage and ConversionWorkFile: a graphic added here without a case in
  // the latter would be saved under the pit stands' file name.
  return graphic == GRAPHIC_CAR || graphic == GRAPHIC_COCKPIT || graphic == GRAPHIC_PIT_CREW ||
         graphic == GRAPHIC_PIT_STAND;
}

}  // namespace

SoftwareConversion ConversionOf(const AppState& app) {
  return app.ditherConversions != 0 ? CONVERSION_DITHER : CONVERSION_NEAREST;
}

PictureReadOptions PictureReadOptionsOf(const AppState& app) {
  PictureReadOptions options;
  options.conversion = ConversionOf(app);
  return options;
}

CarSetSection GraphicSection(SlotGraphic graphic) {
  switch (graphic) {
    case GRAPHIC_COCKPIT: return SECTION_COCKPITS;
    case GRAPHIC_PIT_CREW: return SECTION_PIT_CREWS;
    case GRAPHIC_DRIVER_MENU: return SECTION_DRIVER_MENUS;
    case GRAPHIC_PIT_STAND: return SECTION_PIT_STANDS;
    case GRAPHIC_TYRE_TEXTURE: return SECTION_TYRE_TEXTURES;
    case GRAPHIC_RAIN_TYRE: return SECTION_RAIN_TYRES;
    // GRAPHIC_CAR has no case of its own and is answered here, as is any value not listed above.
    default: return SECTION_CARS;
  }
}

bool GraphicImageSize(SlotGraphic graphic, GraphicsVariant variant, int& width, int& height) {
  const CarSetSectionLayout& layout = GraphicLayout(graphic);
  // The variant is range-checked before it indexes the layout's arrays. On false, width and height
  // are left as they were.
  if ((variant != 0 && variant != 1) || !layout.hasVariant[variant]) return false;
  width = layout.width[variant];
  height = layout.height[variant];
  return true;
}

size_t GraphicDibSize(SlotGraphic graphic, GraphicsVariant variant) {
  int width = 0, height = 0;
  return GraphicImageSize(graphic, variant, width, height) ? DibSize(width, height, variant) : 0;
}

SlotFetchOptions QuietFetchOptions(const AppState& app) {
  SlotFetchOptions options;
  options.documentVersion = app.documentVersion;
  return options;
}

bool FetchGraphicImage(AppState& app, const SlotRef& slot, const SlotFetchOptions& options,
                       uint8_t* image, bool& hasImage) {
  // For a converted slot this function can be entered a second time, through
  // ConvertPartnerCallback and ConvertFromPartner, to fetch the partner. Each entry has its own
  // context.
  SourceContext context{&app};
  const SlotFetchCallbacks callbacks = CallbacksFor(context);
  return FetchSlotImage(slot, callbacks, options, image, hasImage);
}

bool ConvertFromPartner(AppState& app, const SlotRef& slot, const uint8_t* partnerImage,
                        uint8_t* image, std::string& workPath) {
  // Cleared first and set only after the file is written, so any false return leaves it empty.
  workPath.clear();
  if (!HasConversions(slot.graphic) || !CanConvertFromPartner(slot)) return false;
  // Declared outside the if because partnerImage may point into it until ConvertImage has
  // finished.
  std::vector<uint8_t> fetched;
  if (!partnerImage) {
    const SlotRef partner = PartnerOf(slot);
    // Sized for the partner's variant, which differs from the size of image: a Hardware pixel
    // takes three bytes, a Software one takes one.
    fetched.resize(GraphicDibSize(slot.graphic, partner.variant));
    bool hasImage = false;
    // A fetch that succeeds without finding a picture is a failure here too, as there is nothing
    // to convert.
    if (!FetchGraphicImage(app, partner, QuietFetchOptions(app), fetched.data(), hasImage) || !hasImage)
      return false;
    partnerImage = fetched.data();
  }
  if (!ConvertImage(app, slot, partnerImage, image)) return false;
  int width = 0, height = 0;
  // Asks again for the size, now of the variant produced: a cockpit made for Hardware has 256
  // rows, its source 64.
  GraphicImageSize(slot.graphic, slot.variant, width, height);
  const std::string path = ConversionWorkFile(app, slot);
  // If saving fails, the result is false although image already holds the converted pixels.
  if (!SaveBitmapFile(path, image, width, height)) return false;
  workPath = path;
  return true;
}

bool CockpitStripToHardware(const uint8_t* strip, const uint8_t* templ, uint8_t* image) {
  if (!DibMatches(strip, COCKPIT_WIDTH, COCKPIT_SOFTWARE_ROWS, VARIANT_SOFTWARE) ||
      !DibMatches(templ, COCKPIT_WIDTH, COCKPIT_TEMPLATE_ROWS, VARIANT_SOFTWARE))
    return false;
  std::vector<uint8_t> full(DibSize(COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, VARIANT_SOFTWARE));
  WriteDibHeader(full.data(), COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, VARIANT_SOFTWARE);
  const size_t stride = DibStride(COCKPIT_WIDTH, 8);
  // Both samples are palette indexes, not colours. Colour A lies at byte 62 * 256 + 1 = 15873 of
  // the strip's pixels, colour B at byte 90 of the first memory row.
  const uint8_t colourA = PictureRow(strip, COCKPIT_WIDTH, COCKPIT_SOFTWARE_ROWS, 8, COLOUR_A_Y)[COLOUR_A_X];
  const uint8_t colourB = PictureRow(strip, COCKPIT_WIDTH, COCKPIT_SOFTWARE_ROWS, 8, COLOUR_B_Y)[COLOUR_B_X];
  // Bottom-up memory: the template's rows come first, the strip (the picture's top) last.
  uint8_t* out = DibPixels(full.data());
  const uint8_t* in = DibPixels(templ);
  // If the strip gives colour A = 17 and colour B = 40, a template value of 254 becomes 17, 252
  // becomes 40, and 30 stays 30.
  for (size_t i = 0; i < stride * COCKPIT_TEMPLATE_ROWS; ++i)
    out[i] = in[i] == TEMPLATE_COLOUR_A ? colourA : in[i] == TEMPLATE_COLOUR_B ? colourB : in[i];
  std::memcpy(out + stride * COCKPIT_TEMPLATE_ROWS, DibPixels(strip), stride * COCKPIT_SOFTWARE_ROWS);
  // Strip and template are joined as indexes and converted together, so both parts take their
  // colours from the table WriteDibHeader put in full. The strip's own colour table is not carried
  // over.
  return SoftwareToHardware(full.data(), COCKPIT_WIDTH, COCKPIT_HARDWARE_ROWS, image);
}

// --- Helmet sheets ---------------------------------------------------------------------------

uint8_t* HelmetSheet(AppState& app, GraphicsVariant variant) {
  // helmetImages holds both sheets in one block, Software first and Hardware directly after it.
  return app.helmetImages + (variant == VARIANT_SOFTWARE ? 0 : HELMET_SOFTWARE_DIB_SIZE);
}

// Must use the same offsets as the overload above, or reading and writing would address different
// sheets.
const uint8_t* HelmetSheet(const AppState& app, GraphicsVariant variant) {
  return app.helmetImages + (variant == VARIANT_SOFTWARE ? 0 : HELMET_SOFTWARE_DIB_SIZE);
}

bool ReadHelmetJams(const std::string& gameFolder, uint8_t* sheet, GraphicsVariant variant, int parts,
                    bool sheetPresent, const ProgressReporter* progress) {
  // A sheet whose header does not fit the variant is blanked as well, even if the caller says it
  // is present. A part not asked for is then transparent.
  if (!sheetPresent || !DibMatches(sheet, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, variant))
    MakeBlankImage(sheet, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, COLOUR_TRANSPARENT, PALETTE_TRANSPARENT,
                   variant);
  const size_t stride = DibStride(HELMET_SHEET_WIDTH, VariantBitCount(variant));
  // One row of the table below; flag is a single bit tested against the parts argument.
  struct Part {
    int flag, jamId, rows, images;
    size_t firstMemoryRow;  // the part's bottom row in the sheet's bottom-up memory
  };
  // Part D is the picture's top 180 rows, so in bottom-up memory it follows the 150 rows of part
  // E: D starts at row 150, E at row 0, and together they fill 330.
  const Part PARTS[] = {
      {HELMET_PART_D, JAM_ID_HELMETS_D, HELMET_PART_D_ROWS, HELMET_D_IMAGES, HELMET_PART_E_ROWS},
      {HELMET_PART_E, JAM_ID_HELMETS_E, HELMET_PART_E_ROWS, HELMET_E_IMAGES, 0},
  };
  for (const Part& part : PARTS) {
    // parts is a bit mask: 1 reads D, 2 reads E and 3 reads both, D first.
    if ((parts & part.flag) == 0) continue;
    // Each part is read into its own DIB, so a failed read leaves that part of the sheet as it
    // was.
    std::vector<uint8_t> image(DibSize(HELMET_SHEET_WIDTH, part.rows, variant));
    if (!JamRead(gameFolder, part.jamId, variant, part.rows, part.images, image.data(), progress)) return false;
    // For D in Software this copies 180 * 256 = 46080 bytes to offset 150 * 256 = 38400.
    std::memcpy(DibPixels(sheet) + stride * part.firstMemoryRow, DibPixels(image.data()),
                stride * static_cast<size_t>(part.rows));
  }
  return true;
}
