#pragma once
// The working folder and the small file utilities every page uses: unique work files, the file
// kind by extension, moving files, data files beside the program and streaming in blocks.
#include <cstddef>
#include <string>

#include "platform/file_system.h"

// True when `folder` exists or was created.
bool CreateWorkFolder(const std::string& folder);
// Deletes every file the pattern "*.*" finds directly in `folder` (sub-folders are left alone).
void EmptyFolder(const std::string& folder);
// Empties `folder` and removes it; true when it is gone.
bool RemoveWorkFolder(const std::string& folder);

// A new, empty file with a unique name in `workFolder`, named after the first three characters of
// "Velarik-fr" (string 101); its full path goes to `path`.
bool MakeWorkFileName(const std::string& workFolder, std::string& path);

enum FileKindValue {
  FILE_KIND_UNKNOWN = -1,
  FILE_KIND_TXT = 0,
  FILE_KIND_PER = 1,
  FILE_KIND_ZRU = 2,
  FILE_KIND_BMP = 3,
  FILE_KIND_JAM = 4,
};
// The kind of a file by the extension of its name (after the last dot, case ignored):
// JAM 4, BMP 3, TXT 0, PER 1, ZRU 2; anything else -1. A dot in a folder name is no extension.
// A PNG file is of the BMP kind: every reader of bitmap files takes it too.
int FileKind(const std::string& path);

// Renames `from` to `to`; when that fails (for instance because `to` exists) copies `from` over
// `to`, clears `from`'s read-only attribute and deletes it. False only when both ways fail.
bool MoveOrCopyFile(const std::string& from, const std::string& to);

// The program's own folder (with its trailing backslash) followed by the text of string
// `stringNumber` (a data file kept beside the program: "PITJACK.DAT").
std::string ProgramFolderPath(unsigned stringNumber);
// The same for a given program file path.
std::string ProgramFolderPath(const std::string& programFilePath, unsigned stringNumber);

// Stream n bytes in blocks of at most 512 bytes; each gives the number of bytes moved before the
// first short read or write.
constexpr size_t WORK_BLOCK_SIZE = 512;
size_t ReadBlocks(FileHandle* file, void* buffer, size_t n);
size_t WriteBlocks(FileHandle* file, const void* data, size_t n);
size_t CopyBlocks(FileHandle* to, FileHandle* from, size_t n);
