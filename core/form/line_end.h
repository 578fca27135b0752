// How a text file the program writes for the user ends its lines: as the
// platform's own editors expect.
#pragma once

#include <string_view>

namespace talvrin {

std::string_view PlatformLineEnd();

}  // namespace talvrin
