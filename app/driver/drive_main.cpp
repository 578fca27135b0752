#include <cstdio>
#include <iostream>

#include "app/driver/driver.h"
#include "app/form/program_folder.h"

int main() {
  std::ios::sync_with_stdio(false);
  // Each answer leaves at once, so that another program can play the user
  // command by command.
  std::cout.setf(std::ios::unitbuf);
  talvrin::Driver driver(std::cout, talvrin::ProgramFolder());
  const int status = driver.Run(std::cin);
  std::cout.flush();
  // A transcript cut short must not pass for a whole one.
  if (std::cin.bad()) {
    std::cerr << "talvrin-drive: cannot read standard input\n";
    return 2;
  }
  if (!std::cout) {
    std::cerr << "talvrin-drive: cannot write standard output\n";
    return 2;
  }
  return status;
}
