#include <iostream>

#include "app/driver/driver.h"
#include "app/form/program_folder.h"

int main() {
  std::ios::sync_with_stdio(false);
  talvrin::Driver driver(std::cout, talvrin::ProgramFolder());
  return driver.Run(std::cin);
}
