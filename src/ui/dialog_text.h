#pragma once
// Text at the boundary between the program and its windows: Windows-1252 paths and fields on one
// side, UTF-16 window texts on the other; the formats of dialog templates filled at run time.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "ui/wide_text.h"

// The text of a window, at most `capacity` characters of it.
std::wstring WindowTextOf(HWND window, size_t capacity);
// The text of a dialog control, at most `capacity` characters of it.
std::wstring DialogItemText(HWND dialog, int control, size_t capacity);

// Fills the integer fields of a template format ("%.3d/%.3d", "[%.5d/%.5d chars]") with `values`,
// in order. Only %d fields (with flags, width and precision) and "%%" are understood; anything
// else is copied as it stands and a field without a value stays as written, so a template
// translated carelessly shows oddly but never reads past its arguments.
std::wstring FormatNumbers(const std::wstring& format, std::initializer_list<int> values);
// Puts `text` in place of the first "%s" of `format` ("Compression %s."); "%%" becomes "%".
std::wstring FormatWithText(const std::wstring& format, const std::wstring& text);

// The module the dialog templates and bitmaps come from.
HINSTANCE ResourceInstance();
