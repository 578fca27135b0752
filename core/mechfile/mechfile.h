// Reading, saving, loading and rewriting the designs of the mech data file.
#pragma once

#include <cstddef>
#include <string>

#include "core/mechfile/data_file_state.h"
#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

namespace talvrin {

// True when there is no data file to update: none at the path, or one that
// could not be read (not a file, too large, another encoding, a failed
// read). A file another program holds, or one read while the code page
// converter could not be had, is there and is read again by a reload.
bool ReadMechFile(WindowModel& m, DataFileState& data);
void CmdReadClick(WindowModel& m, DataFileState& data);

void CmdSaveClick(WindowModel& m, SlotState& st, DataFileState& data);

void CmdSelectClick(WindowModel& m, SlotState& st, DataFileState& data);
void CboCodeClick(WindowModel& m);
void CboNameClick(WindowModel& m);
void LoadSelectedDesign(WindowModel& m, SlotState& st, const DataFileState& data);
// The most equipment a design may have to be loaded onto the sheet: as many
// rows as the sections have free slots, and as many again for rows that take
// none (ammunition of no tons), in at most 64 bytes a row. What the file may
// hold otherwise would cost the window gigabytes and every action seconds.
int MaxEquipmentRows();
std::size_t MaxEquipmentText();

void CmdUpdateClick(WindowModel& m, SlotState& st, DataFileState& data);

// The file operations in use; the real ones unless a test set others.
FileOps& Files(const DataFileState& data);

}  // namespace talvrin
