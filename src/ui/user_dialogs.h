#pragma once
// Messages built from string resources, the file dialogs that remember a folder per dialog, and the
// small drawing utilities the pages share. All modal prompts go through shell/ui_prompts.h.
#include <windows.h>

#include <string>

// Warning beep, then a box with string `id` (at most 259 characters; with id 0, `text` instead),
// the system's default caption, an exclamation icon and OK; then `owner` is repainted.
void ShowError(HWND owner, unsigned id, const wchar_t* text = nullptr);
// As ShowError, with the file the message concerns named on a second line below the message.
void ShowFileError(HWND owner, unsigned id, const std::string& path);
// As ShowError without the beep, caption "Velarik-fr", information icon.
void ShowInfo(HWND owner, unsigned id, const wchar_t* text = nullptr);
// Caption "Velarik-fr", question icon, Yes and No; returns IDYES or IDNO.
int AskYesNo(HWND owner, unsigned id, const wchar_t* text = nullptr);
// The save question about the current document; Yes/No/Cancel with `withCancel`, else Yes/No.
int AskSaveChanges(HWND owner, bool withCancel);
// IDYES at once when `path` does not exist; otherwise asks "Remplacer le Fichier Existant?".
int AskReplaceFile(HWND owner, const char* path);

// The open and save dialogs; `out` receives a Windows-1252 path of at most 259 characters.
bool ChooseOpenFile(HWND owner, unsigned titleId, unsigned filterId, std::string& out);
bool ChooseSaveFile(HWND owner, unsigned titleId, unsigned filterId, unsigned extensionId, std::string& out);

// Centres `window` on the main window's outer rectangle, keeping its size and Z order.
void CentreOverMainWindow(HWND window);

// A captionless popup (dialog 1021) showing the source rectangle of `bitmap` stretched over
// width x height pixels centred at (centreX, centreY) on the screen; closes on a click, Enter or Escape.
void ShowEnlargedView(HWND owner, HBITMAP bitmap, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight, int centreX, int centreY, int width, int height);

// The control's screen rectangle in the dialog window's coordinates, shrunk by 2 pixels per side.
void GetPreviewRect(HWND dialog, int control, RECT& out);
// Stretches the source rectangle of `bitmap` into the destination (colour-on-colour mode).
void PaintImage(HDC dc, int left, int top, int right, int bottom, HBITMAP bitmap, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight);
// Copies a window's text (at most 259 characters) to another; nothing when the source is empty.
void CopyWindowText(HWND to, HWND from);

// A string resource as UTF-16 (empty when absent).
std::wstring LoadText(unsigned id);
