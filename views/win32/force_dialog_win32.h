// The dialog 部隊の記録シート as native Win32 controls: a view of the force
// dialog's model, made when the menu command opens it and run modal over
// the window.
#pragma once

#include <windows.h>

#include "core/form/force_dialog.h"

namespace talvrin {

// Runs the dialog until the user closes it; the owner is disabled meanwhile.
void RunForceDialog(HWND owner, ForceDialog& model, HFONT font, UINT dpi);

}  // namespace talvrin
