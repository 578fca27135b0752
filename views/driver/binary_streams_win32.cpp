#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "views/driver/binary_streams.h"

namespace talvrin {

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace talvrin
