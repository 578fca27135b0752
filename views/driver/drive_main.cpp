#include <iostream>

#include "core/form/program_folder.h"
#include "views/driver/driver.h"

int main() {
  talvrin::Driver driver(std::cout, talvrin::ProgramFolder());
  return talvrin::RunOnStandardStreams(driver, "talvrin-drive");
}
