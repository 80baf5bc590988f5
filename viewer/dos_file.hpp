// The viewer's file operations as DOS offers them: each returns 0 or DOS's error number, and the caller
// checks the result at once. Names follow DOS: letter case does not matter, '\' and '/' both separate
// directories, and a name needs a base before its extension.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pcxview {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kDriveNotReady = 152;  // the critical errors: 150 plus the device's error code
constexpr int kReadFault = 161;
constexpr int kGeneralFailure = 162;

// An open file; a file still open when it goes away is closed unchecked.
struct DosFile {
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  int fd = -1;
  std::uint64_t position = 0;
};

// The host path a DOS name stands for, each part matched without regard to letter case (an exact match
// wins). Returns 0; 2 when the name's last part has no base (".PCX"); 3 when a directory on the way is
// missing or is no directory.
int ResolveName(const std::string& dosName, std::string& hostPath);

int OpenReadOnly(DosFile& file, const std::string& dosName);
int SeekFile(DosFile& file, std::uint32_t offset);
int FileLength(const DosFile& file, std::uint32_t& length);
// Reads `count` bytes into the start of `buffer`. When fewer bytes are left in the file nothing is read
// and the result is 100; so it is for a buffer smaller than `count`.
int ReadBlock(DosFile& file, std::span<std::uint8_t> buffer, std::uint32_t count);
int CloseFile(DosFile& file);

}  // namespace pcxview
