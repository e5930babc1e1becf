// The enlarged view of a picture and the two drawing utilities the pages paint previews with.
#include "resources/resource_ids.h"
#include "ui/dialog_text.h"
#include "ui/user_dialogs.h"

namespace {

struct EnlargedView {
  HBITMAP bitmap;
  int sourceX, sourceY, sourceWidth, sourceHeight;
  int centreX, centreY, width, height;
};

// The start of a span of `length` around `centre`, moved back so it ends inside the screen and
// then forward so it does not start before it (a span wider than the screen starts at 0).
int ClampedStart(int centre, int length, int screenLength) {
  int start = centre - length / 2;
  if (start + length > screenLength) start = screenLength - length;
  if (start < 0) start = 0;
  return start;
}

void OnEnlargedViewInit(HWND dialog, EnlargedView* view) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  const int x = ClampedStart(view->centreX, view->width, GetSystemMetrics(SM_CXSCREEN));
  const int y = ClampedStart(view->centreY, view->height, GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(dialog, nullptr, x, y, view->width, view->height, SWP_NOZORDER);
}

void PaintEnlargedView(HWND dialog, HDC dc) {
  const auto* view = reinterpret_cast<const EnlargedView*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (!view) return;
  RECT client;
  GetClientRect(dialog, &client);
  PaintImage(dc, client.left, client.top, client.right, client.bottom, view->bitmap, view->sourceX,
             view->sourceY, view->sourceWidth, view->sourceHeight);
}

void OnEnlargedViewPaint(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  PaintEnlargedView(dialog, dc);
  EndPaint(dialog, &paint);
}

INT_PTR CALLBACK EnlargedViewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnEnlargedViewInit(dialog, reinterpret_cast<EnlargedView*>(lParam));
      return TRUE;
    case WM_PAINT:
      OnEnlargedViewPaint(dialog);
      return TRUE;
    case WM_PRINTCLIENT:  // a picture of the view
      PaintEnlargedView(dialog, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;  // the picture covers the whole client area
    case WM_LBUTTONDOWN:
    case WM_RBUTTONUP:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_COMMAND:  // Enter and Escape
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void ShowEnlargedView(HWND owner, HBITMAP bitmap, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight, int centreX, int centreY, int width, int height) {
  EnlargedView view{bitmap, sourceX, sourceY, sourceWidth, sourceHeight, centreX, centreY, width, height};
  DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_ENLARGED_VIEW), owner, EnlargedViewProc,
                  reinterpret_cast<LPARAM>(&view));
}

void GetPreviewRect(HWND dialog, int control, RECT& out) {
  RECT outer;
  GetWindowRect(dialog, &outer);
  GetWindowRect(GetDlgItem(dialog, control), &out);
  OffsetRect(&out, -outer.left, -outer.top);
  InflateRect(&out, -2, -2);
}

void PaintImage(HDC dc, int left, int top, int right, int bottom, HBITMAP bitmap, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight) {
  if (!dc || !bitmap) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ previous = SelectObject(source, bitmap);
  const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, left, top, right - left, bottom - top, source, sourceX, sourceY, sourceWidth,
             sourceHeight, SRCCOPY);
  if (previousMode) SetStretchBltMode(dc, previousMode);
  SelectObject(source, previous);
  DeleteDC(source);
}
