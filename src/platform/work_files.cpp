/*
 * Manages a run's working folder and the files in it, and holds the path and streaming helpers
 * that other code builds on. Removing the folder goes through EmptyFolder first, since deleting
 * files and removing the folder are separate steps. File kinds, the work-file prefix and data file
 * names come from the string table, so changing those strings changes behaviour here. The block
 * functions keep no state of their own and report a shortfall only through their byte count, which
 * the caller must compare with n.
 */
#include "platform/work_files.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "resources/ids_graphics.h"
#include "resources/ids_platform.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  // An empty folder adds no separator, so the name stays relative instead of pointing at the root.
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

bool SameText(const std::string& a, const std::string& b) { return Cp1252Upper(a) == Cp1252Upper(b); }

}  // namespace

// The second existence check accepts a folder that appeared between the first check and the failed
// creation.
bool CreateWorkFolder(const std::string& folder) {
  // An existing folder of the same name is used as it is.
  return FolderExists(folder) || CreateFolderAt(folder) || FolderExists(folder);
}

void EmptyFolder(const std::string& folder) {
  for (const std::string& name : ListFiles(folder, "*.*")) {
    const std::string path = InFolder(folder, name);
    if (!DeleteFileAt(path)) {
      // A read-only intermediate file would otherwise outlive the working folder.
      ClearReadOnly(path);
      DeleteFileAt(path);
    }
  }
}

bool RemoveWorkFolder(const std::string& folder) {
  // On Windows a file deleted while another handle still has it open (a reader of this run that has
  // not closed it yet, a virus scanner) goes only when that handle closes, and its folder cannot be
  // removed until then: the removal is tried again for a short while.
  for (int attempt = 0;; ++attempt) {
    EmptyFolder(folder);
    if (RemoveFolderAt(folder) || !FolderExists(folder)) return true;
    // Attempts 0 to 20 make 21 tries with 20 pauses of 25 ms, so about half a second of waiting
    // before giving up.
    if (attempt == 20) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

bool MakeWorkFileName(const std::string& workFolder, std::string& path) {
  return MakeUniqueFile(workFolder, AnsiString(IDS_WORK_FILE_PREFIX).substr(0, 3), path);
}

int FileKind(const std::string& path) {
  // Cutting at the last separator first makes "C:\a.bmp\readme" yield "readme", which has no dot
  // and so is unknown.
  const size_t nameStart = path.find_last_of("\\/:");
  const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return FILE_KIND_UNKNOWN;
  const std::string extension = name.substr(dot + 1);
  struct Kind {
    unsigned string;
    int kind;
  };
  static const Kind KINDS[] = {{IDS_FILE_KIND_JAM, FILE_KIND_JAM},
                               {IDS_FILE_KIND_BMP, FILE_KIND_BMP},
                               {IDS_FILE_KIND_PNG, FILE_KIND_BMP},  // a picture read like a BMP
                               {IDS_FILE_KIND_TXT, FILE_KIND_TXT},
                               {IDS_FILE_KIND_PER, FILE_KIND_PER},
                               {IDS_FILE_KIND_ZRU, FILE_KIND_ZRU}};
  for (const Kind& k : KINDS)
    if (SameText(extension, AnsiString(k.string))) return k.kind;
  return FILE_KIND_UNKNOWN;
}

bool MoveOrCopyFile(const std::string& from, const std::string& to) {
  if (RenameFileTo(from, to)) return true;
  if (!CopyFileOver(from, to)) return false;
  // The copy is complete by now, so a source that cannot be deleted stays behind and the result is
  // still true.
  ClearReadOnly(from);
  DeleteFileAt(from);
  return true;
}

std::string ProgramFolderPath(const std::string& programFilePath, unsigned stringNumber) {
  const size_t cut = programFilePath.find_last_of('\\');
  // Without a backslash the folder is empty and the bare file name is returned.
  const std::string folder = cut == std::string::npos ? std::string() : programFilePath.substr(0, cut + 1);
  return folder + AnsiString(stringNumber);
}

std::string ProgramFolderPath(unsigned stringNumber) {
  return ProgramFolderPath(ProgramFilePath(), stringNumber);
}

size_t ReadBlocks(FileHandle* file, void* buffer, size_t n) {
  auto* p = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < n) {
    const size_t block = std::min(WORK_BLOCK_SIZE, n - done);
    const size_t got = ReadSome(file, p + done, block);
    done += got;
    // A short read ends the loop whether the file ended or the read failed; the count alone does
    // not tell which.
    if (got < block) break;
  }
  return done;
}

size_t WriteBlocks(FileHandle* file, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t done = 0;
  while (done < n) {
    const size_t block = std::min(WORK_BLOCK_SIZE, n - done);
    const size_t put = WriteSome(file, p + done, block);
    done += put;
    if (put < block) break;
  }
  return done;
}

size_t CopyBlocks(FileHandle* to, FileHandle* from, size_t n) {
  unsigned char block[WORK_BLOCK_SIZE];
  size_t done = 0;
  while (done < n) {
    const size_t want = std::min(WORK_BLOCK_SIZE, n - done);
    const size_t got = ReadSome(from, block, want);
    const size_t put = WriteSome(to, block, got);
    done += put;
    // Tested after the write so that a last partial block is kept: with n = 1000 and 600 bytes
    // left, 512 and then 88 are copied, and 600 is returned. After a short write the source has
    // already advanced past bytes that the count leaves out.
    if (got < want || put < got) break;
  }
  return done;
}
