// The page as SVG text, for tests and for the driver's `sheet` command.
#pragma once

#include <string>

#include "core/recordsheet/page.h"

namespace talvrin {

std::string PageSvg(const Page& page);

// Writes the page's SVG to a file (a UTF-8 path); failed with the system's
// reason when it could not.
PrintOutcome WriteSvgFile(const Page& page, const std::string& path);

}  // namespace talvrin
