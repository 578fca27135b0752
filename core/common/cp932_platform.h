// What each platform's converter provides to core/common/cp932.cpp, which holds
// the rules both share.
#pragma once

#include <string>
#include <string_view>

#include "core/common/cp932.h"

namespace talvrin::cp932_platform {

// Convert non-empty text, appending to `out`; the text has passed the shared
// checks. On a failure `out` holds anything.
Cp932Error ToCp932(std::string_view utf8, std::string& out);
Cp932Error ToUtf8(std::string_view bytes, std::string& out);

// False when a converter is to be refused (RefuseCp932Converters): the
// platform drops the one it holds, so that the next call opens a new one.
bool ConverterAllowed();

}  // namespace talvrin::cp932_platform
