#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/driver/driver.h"

namespace talvrin {

int RunOnStandardStreams(Driver& driver, const char* program) {
#ifdef _WIN32
  // Text mode would end each printed line with CR LF.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  // Each answer leaves at once, so that another program can play the user
  // command by command.
  std::cout.setf(std::ios::unitbuf);
  const int status = driver.Run(std::cin);
  std::cout.flush();
  // A transcript cut short must not pass for a whole one.
  if (std::cin.bad()) {
    std::cerr << program << ": cannot read standard input\n";
    return 2;
  }
  if (!std::cout) {
    std::cerr << program << ": cannot write standard output\n";
    return 2;
  }
  return status;
}

}  // namespace talvrin
