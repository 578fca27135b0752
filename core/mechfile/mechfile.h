// Reading, saving, loading and rewriting the designs of the mech data file.
#pragma once

#include <string>

#include "core/window/window_model.h"

namespace talvrin {

class FileOps;

// True when there is no data file to update: none at the path, or one that
// could not be read (not a file, too large, another encoding, a failed
// read). A file another program holds, or one read while the code page
// converter could not be had, is there and is read again by a reload.
bool ReadMechFile(WindowModel& m);
void CmdReadClick(WindowModel& m);

void CmdSaveClick(WindowModel& m);

void CmdSelectClick(WindowModel& m);
void CboCodeClick(WindowModel& m);
void CboNameClick(WindowModel& m);
void LoadSelectedDesign(WindowModel& m);

void CmdUpdateClick(WindowModel& m);

// The file operations the model uses; the real ones unless a test set others.
FileOps& Files(const WindowModel& m);

}  // namespace talvrin
