/*
 * Picks a loader by the file's extension alone, ignoring case; an unknown ending sets `error` and
 * returns null without opening the file.
 */
#include "tools/modelview/viewer_model.h"

#include <cctype>

namespace modelview {

std::unique_ptr<ViewerModel> openViewerModel(const std::filesystem::path& path, const nibbla_platform::Device& device,
                                             std::string& error) {
  std::string ext = path.extension().string();
  // The cast matters: tolower is undefined for negative values, which a plain char may hold.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".mdl") return openMdlViewerModel(path, device);
  if (ext == ".x") return openXViewerModel(path, device);
  error = path.string() + ": no loader for files ending in \"" + ext + "\" (known: .mdl, .x)";
  return nullptr;
}

} // namespace modelview
