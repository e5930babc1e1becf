#pragma once
// The driver menu page's own state, shared by its dialog procedure (driver_menu_page.cpp) and its
// painting (driver_menu_paint_page.cpp).
#include <windows.h>

#include <cstdint>
#include <string>

#include "livery/driver_menu.h"

struct DriverMenuPage {
  int tab = 0;
  bool filling = false;      // set while the page fills its controls
  HBITMAP display = nullptr; // made from the display sheet; none while the team has no sheet
  int logoFrame = 0;         // 0..29
  int counter[2] = {DRIVER_REST_A, DRIVER_REST_A};
  std::string driverFormat = "[%.2d] %s";
  uint8_t* work = nullptr;   // driverMenuPageWork: stored sheet, display sheet, buffers

  uint8_t* Stored() const { return work + MENU_WORK_STORED_SHEET; }
  uint8_t* Display() const { return work + MENU_WORK_DISPLAY_SHEET; }
  ArchiveBuffers Buffers() const { return MenuWorkBuffers(work); }
};

// Whether the current team has a sheet to show (a display bitmap and a state other than empty).
bool MenuPicturesShown(const DriverMenuPage& state);

// Paints picture area `control` (600..607) into its owner-drawn static.
void PaintMenuArea(HWND page, const DriverMenuPage& state, const DRAWITEMSTRUCT& item);
// The right button pressed at `point` (page coordinates): the enlarged view of the picture under it.
void ZoomMenuPicture(HWND page, const DriverMenuPage& state, POINT point);
// The picture area (600..607) under `point` (page coordinates), or 0.
int MenuAreaAt(HWND page, POINT point);
