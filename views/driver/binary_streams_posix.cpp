#include "views/driver/binary_streams.h"

namespace talvrin {

// Every stream is bytes already.
void UseBinaryStandardStreams() {}

}  // namespace talvrin
