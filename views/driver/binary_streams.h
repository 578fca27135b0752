// Standard input and output as bytes: the platforms differ in whether that
// takes a call.
#pragma once

namespace talvrin {

// Text mode would end each printed line with CR LF where the C library has one.
void UseBinaryStandardStreams();

}  // namespace talvrin
