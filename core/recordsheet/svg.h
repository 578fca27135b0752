// The page as SVG text, for tests and for the driver's `sheet` command.
#pragma once

#include <string>

#include "core/recordsheet/page.h"

namespace talvrin {

std::string PageSvg(const Page& page);

}  // namespace talvrin
