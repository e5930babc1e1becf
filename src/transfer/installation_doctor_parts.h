#pragma once
// The pieces of the installation diagnosis, one file each: the game's files, the folders and the
// disk, the verdicts. Internal to the diagnosis.
#include <string>
#include <vector>

#include "transfer/installation_doctor.h"

// Every file the program reads or writes in the game folder, checked.
std::vector<DoctorFile> CheckInstallationFiles(const std::string& gameFolder);

// The folders the program writes into that do not take a new file.
std::vector<std::string> UnwritableGameFolders(const std::string& gameFolder, const std::vector<DoctorFile>& files);
// Free bytes on the game folder's disk; -1 when the system does not say.
int64_t FreeBytesOnDisk(const std::string& gameFolder);
// The journals of the game folder, each with the bytes it holds.
std::vector<DoctorJournal> DiagnoseJournals(const std::string& gameFolder);

// The verdicts of every feature from what was found.
std::vector<DoctorFeature> JudgeFeatures(const DoctorReport& report);
