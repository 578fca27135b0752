#pragma once

#include <string>

namespace talvrin {

// The folder that holds the running executable; the data file lives there.
std::string ProgramFolder();

}  // namespace talvrin
