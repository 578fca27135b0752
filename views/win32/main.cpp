// MechTalvrin for Windows: the window, its Load event, and the message loop
// until it closes.
#include <windows.h>

#include "core/form/form.h"
#include "core/form/program_folder.h"
#include "views/win32/win32_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  talvrin::Win32Window view;
  talvrin::Form form(view);
  view.Attach(form);
  if (!view.Handle()) return 1;
  form.dataFile().folder = talvrin::ProgramFolder();
  // A missing data file is reported here, before the window appears.
  view.Load();
  view.Show(show);
  return view.Run();
}
