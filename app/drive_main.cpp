#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/driver.h"
#include "app/program_folder.h"

int main() {
#ifdef _WIN32
  // Text mode would end each printed line with CR LF.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  talvrin::Driver driver(std::cout, talvrin::ProgramFolder());
  return driver.Run(std::cin);
}
