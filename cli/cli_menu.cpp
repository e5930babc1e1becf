// The driver-menu kind of velarik-cli's image family: `menu N`, team N's 45 menu pictures as one
// 1024 x 650 sheet bitmap (Hardware only), moved as the driver menu page's buttons move it.
#include <vector>

#include "cli_image_kinds.h"
#include "document/slots.h"
#include "livery/driver_menu.h"
#include "resources/ids_driver_menu.h"

namespace {

bool Fail(CliImageCall& call, unsigned message, const std::string& detail = "") {
  call.message = message;
  call.detail = detail;
  return false;
}

struct Work {
  std::vector<uint8_t> sheet = std::vector<uint8_t>(MENU_SHEET_SIZE);
  std::vector<uint8_t> pixels = std::vector<uint8_t>(MENU_BUFFER_SIZE);
  std::vector<uint8_t> data = std::vector<uint8_t>(MENU_BUFFER_SIZE);
  ArchiveBuffers Buffers() { return MenuBuffers(pixels.data(), data.data()); }
};

// "Importer" then "Enregistrer".
bool MenuGameGet(CliImageCall& call) {
  Work work;
  if (!EnsureMenuArchive(call.app, work.Buffers()) ||
      !ReadTeamSheet(call.app.gameFolder, work.sheet.data(), work.Buffers(), call.number))
    return Fail(call, IDS_MENU_ARCHIVE_READ_FAILED);
  if (!SaveSheetBitmap(call.file, work.sheet.data())) return Fail(call, IDS_MENU_BITMAP_SAVE_FAILED, call.file);
  return true;
}

// "Charger" then "Exporter".
bool MenuGamePut(CliImageCall& call) {
  Work work;
  if (!LoadSheetBitmap(call.file, work.sheet.data())) return Fail(call, IDS_MENU_BITMAP_OPEN_FAILED, call.file);
  if (!EnsureMenuArchive(call.app, work.Buffers()) ||
      !WriteTeamSheet(call.app.gameFolder, work.sheet.data(), work.Buffers(), call.number))
    return Fail(call, IDS_MENU_ARCHIVE_WRITE_FAILED);
  return true;
}

void KeepFirstMessage(void* context, unsigned id) {
  unsigned& first = *static_cast<unsigned*>(context);
  if (first == 0) first = id;
}

// The sheet of the car set's slot, whatever its state; an empty slot fails.
bool MenuGet(CliImageCall& call) {
  Work work;
  if (call.app.teams[call.number].driverMenuState == SLOT_EMPTY)
    return Fail(call, 0, "the car set holds no menu sheet for this team");
  unsigned message = 0;
  const MenuMessageSink sink{&message, KeepFirstMessage};
  if (!LoadTeamMenu(call.app, work.sheet.data(), work.Buffers(), call.number, false, &sink))
    return Fail(call, message ? message : IDS_MENU_BITMAP_OPEN_FAILED);
  if (!SaveSheetBitmap(call.file, work.sheet.data())) return Fail(call, IDS_MENU_BITMAP_SAVE_FAILED, call.file);
  return true;
}

// "Charger" into the car set: the file must be a sheet bitmap; the family's save stores it.
bool MenuPut(CliImageCall& call) {
  Work work;
  if (!LoadSheetBitmap(call.file, work.sheet.data())) return Fail(call, IDS_MENU_BITMAP_OPEN_FAILED, call.file);
  if (!SetSlotSource(DriverMenuSlotRef(call.app, call.number), SLOT_FILE, call.file))
    return Fail(call, IDS_MENU_BITMAP_OPEN_FAILED, "the path is too long");
  return true;
}

}  // namespace

VELARIK_CLI_IMAGE_KIND("menu", true, 0, 10, {false, true},
                       "N = team 0-10; the team's 45 menu pictures as one 1024 x 650 sheet bitmap, Hardware 24-bit only",
                       MenuGameGet, MenuGamePut, MenuGet, MenuPut, nullptr);
