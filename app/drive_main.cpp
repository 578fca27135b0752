#include <iostream>

#include "app/driver.h"
#include "app/program_folder.h"

int main() {
  std::ios::sync_with_stdio(false);
  talvrin::Driver driver(std::cout, talvrin::ProgramFolder());
  return driver.Run(std::cin);
}
