// The record sheet as an SVG file: the page from the record sheet layer,
// written by the data file layer's output writer.
#pragma once

#include <string>
#include <vector>

#include "core/mechfile/file_ops.h"
#include "core/recordsheet/page.h"

namespace talvrin {

// Writes the page's SVG to a file (a UTF-8 path) whole or not at all, never
// over the data file in `dataFolder`; failed with the reason when it could
// not.
PrintOutcome WriteSvgFile(const Page& page, const std::string& path, FileOps& ops,
                          const std::string& dataFolder);

// Writes each page's SVG to its path, all of them or none: every new file
// is complete before the first is renamed into place.
PrintOutcome WriteSvgFiles(const std::vector<Page>& pages, const std::vector<std::string>& paths,
                           FileOps& ops, const std::string& dataFolder);

}  // namespace talvrin
