// The record sheet of the design a driver script leaves on the sheet, for
// the renderers' test tools.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/recordsheet/quick_reference.h"
#include "views/driver/driver.h"

namespace talvrin {

inline std::optional<Page> ScriptedPage(const char* scriptPath) {
  std::ifstream script(scriptPath, std::ios::binary);
  std::ostringstream transcript;
  Driver driver(transcript, ".");
  driver.Run(script);
  if (!driver.form()) {
    std::fprintf(stderr, "the script did not start the window\n");
    return std::nullopt;
  }
  return driver.form()->RecordSheet();
}

// The page a renderer's test tool draws: `--quick-reference`, or the record
// sheet a driver script leaves.
inline std::optional<Page> PageToDraw(const char* argument) {
  if (std::string(argument) == "--quick-reference") return QuickReferencePage();
  return ScriptedPage(argument);
}

}  // namespace talvrin
