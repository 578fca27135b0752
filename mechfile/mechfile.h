// Reading, saving, loading and rewriting the designs of the mech data file.
#pragma once

#include <string>

#include "app/model/window_model.h"

namespace talvrin {

class FileOps;

// True when the data file is missing (or could not be read at all).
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
