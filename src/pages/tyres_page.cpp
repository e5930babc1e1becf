#include "pages/tyres_page.h"

#include "pages/page_support.h"

// Not built yet: an empty page that takes its place.
INT_PTR CALLBACK TyresPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PlaceholderPageProc(page, message, wParam, lParam);
}
