// The page as SVG text, for tests and for the driver's `sheet` command.
#pragma once

#include <string>

#include "core/mechfile/file_ops.h"
#include "core/window/page.h"

namespace talvrin {

std::string PageSvg(const Page& page);

// Writes the page's SVG to a file (a UTF-8 path) whole or not at all, never
// over the data file in `dataFolder`; failed with the reason when it could
// not.
PrintOutcome WriteSvgFile(const Page& page, const std::string& path, FileOps& ops,
                          const std::string& dataFolder);

}  // namespace talvrin
