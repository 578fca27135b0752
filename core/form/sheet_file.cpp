#include "core/form/sheet_file.h"

#include "core/mechfile/output_file.h"
#include "core/recordsheet/svg.h"

namespace talvrin {

PrintOutcome WriteSvgFile(const Page& page, const std::string& path, FileOps& ops,
                          const std::string& dataFolder) {
  const OutputOutcome written = WriteOutputFile(ops, path, dataFolder, PageSvg(page));
  if (written.failed()) return {true, OutputFailureReason(written)};
  return {};
}

}  // namespace talvrin
