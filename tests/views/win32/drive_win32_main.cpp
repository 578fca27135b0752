// talvrin-drive-win32: the scenario scripts of talvrin-drive, played at the
// real Win32 window in this process.
#include <iostream>

#include "core/form/program_folder.h"
#include "tests/views/win32/native_driver.h"

int main() {
  talvrin::NativeDriver driver(std::cout, talvrin::ProgramFolder());
  return talvrin::RunOnStandardStreams(driver, "talvrin-drive-win32");
}
