// The design on the sheet as a technical readout in plain Japanese text, the
// table players share on their sites and boards: the same figures as the
// record sheet, in columns that line up in a monospaced font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/check/check.h"
#include "core/window/window_model.h"

namespace talvrin {

// Cells padded to each column's widest by display width, two blanks apart;
// `right` says which columns are numbers, aligned to the right. No line
// ends in a blank.
std::vector<std::string> AlignColumns(const std::vector<std::vector<std::string>>& rows,
                                      const std::vector<bool>& right);

// The readout's lines, without line ends.
std::vector<std::string> ReadoutLines(const WindowModel& m, const DesignCheck& check);
// The lines each ended by `lineEnd`.
std::string ReadoutText(const WindowModel& m, const DesignCheck& check, std::string_view lineEnd);

// A file name for the readout of the design with this code: the code with
// every character no file system takes put as "_", and ".txt".
std::string ReadoutFileName(const std::string& code);

}  // namespace talvrin
