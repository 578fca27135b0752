// The data file as this window knows it: the designs read, what the read
// left behind, where the file is and how it is reached.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/fingerprint.h"
#include "core/window/window_model.h"

namespace talvrin {

class FileOps;

inline constexpr int kRecords = 201;

struct MechRecord {
  std::string sCode;
  std::string sName;
  std::int16_t iWeight = 0;
  std::int16_t iHeat = 0;
  std::int16_t iMP1 = 0;
  std::int16_t iMP2 = 0;
  std::int16_t iMP3 = 0;
  std::array<std::int16_t, kSections> iCData{};
  std::array<std::int16_t, kLocations> iMData{};
  std::string sEquip;
};

// What the last read of the data file left behind, so that a rewrite keeps
// every byte it did not take in.
struct FileReadState {
  bool unreadable = false;  // the file exists but could not be read
  std::string tail;         // raw bytes from the line where reading stopped
  // The bytes read and those this window appended since: an update writes
  // only over a file that still holds exactly these.
  Fingerprint expected;
};

struct DataFileState {
  // The folder that holds the program; the data file lives there.
  std::string folder;
  std::vector<MechRecord> MechRecords = std::vector<MechRecord>(kRecords);
  FileReadState read;
  FileOps* ops = nullptr;  // null: the real file system
  // Update mode: a stored design is on the sheet for editing (cmdSelect
  // then offers to choose again), rather than one being chosen.
  bool editing = false;
};

}  // namespace talvrin
