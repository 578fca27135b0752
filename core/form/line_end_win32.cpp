#include "core/form/line_end.h"

namespace talvrin {

std::string_view PlatformLineEnd() { return "\r\n"; }

}  // namespace talvrin
