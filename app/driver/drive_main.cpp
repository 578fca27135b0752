#include <iostream>

#include "app/driver/driver.h"
#include "app/form/program_folder.h"

int main() {
  talvrin::Driver driver(std::cout, talvrin::ProgramFolder());
  return talvrin::RunOnStandardStreams(driver, "talvrin-drive");
}
