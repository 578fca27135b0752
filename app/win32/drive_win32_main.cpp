// talvrin-drive-win32: the scenario scripts of talvrin-drive, played at the
// real Win32 window in this process.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "app/form/program_folder.h"
#include "app/win32/native_driver.h"

int main() {
  // Text mode would end each printed line with CR LF.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  std::ios::sync_with_stdio(false);
  std::cout.setf(std::ios::unitbuf);
  talvrin::NativeDriver driver(std::cout, talvrin::ProgramFolder());
  const int status = driver.Run(std::cin);
  std::cout.flush();
  if (std::cin.bad()) {
    std::cerr << "talvrin-drive-win32: cannot read standard input\n";
    return 2;
  }
  if (!std::cout) {
    std::cerr << "talvrin-drive-win32: cannot write standard output\n";
    return 2;
  }
  return status;
}
