#include <iostream>

#include "views/driver/binary_streams.h"
#include "views/driver/driver.h"

namespace talvrin {

int RunOnStandardStreams(Driver& driver, const char* program) {
  UseBinaryStandardStreams();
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
