#pragma once
// The text files the information-text editor loads and saves: Windows-1252 bytes, the text ending
// at the first NUL (the editor writes one after the text) or with the file.
#include <string>
#include <string_view>

// The text of the file at `path` as the editor shows it: at most the first INFO_TEXT_LIMIT bytes,
// up to the first NUL, each bare line feed given the carriage return an edit control needs to
// break the line. False when the file cannot be opened.
bool ReadInfoTextFile(const std::string& path, std::string& shown);
// The same from bytes already read.
std::string InfoTextFromFileBytes(std::string_view bytes);

// What a shown text holds once stored in the car set: as it is when it fits INFO_TEXT_LIMIT;
// otherwise each CR LF counts as the single line feed a file held, and the rest is cut.
std::string StoredInfoText(std::string_view shown);
