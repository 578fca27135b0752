#include "core/form/sheet_file.h"

#include <memory>

#include "core/mechfile/output_file.h"
#include "core/recordsheet/svg.h"

namespace talvrin {

PrintOutcome WriteSvgFile(const Page& page, const std::string& path, FileOps& ops,
                          const std::string& dataFolder) {
  const OutputOutcome written = WriteOutputFile(ops, path, dataFolder, PageSvg(page));
  if (written.failed()) return {true, OutputFailureReason(written)};
  return {};
}

PrintOutcome WriteSvgFiles(const std::vector<Page>& pages, const std::vector<std::string>& paths,
                           FileOps& ops, const std::string& dataFolder) {
  std::vector<std::unique_ptr<OutputFile>> files;
  for (std::size_t i = 0; i < pages.size() && i < paths.size(); ++i) {
    files.push_back(std::make_unique<OutputFile>(ops, paths[i], dataFolder));
    OutputOutcome step = files.back()->Begin();
    if (!step.failed()) step = files.back()->Write(PageSvg(pages[i]));
    // The files not committed are discarded as they go.
    if (step.failed()) return {true, OutputFailureReason(step)};
  }
  for (auto& file : files)
    if (const OutputOutcome step = file->Commit(); step.failed())
      return {true, OutputFailureReason(step)};
  return {};
}

}  // namespace talvrin
