#include "tools/modelview/viewer_model.h"

#include <cctype>

namespace modelview {

std::unique_ptr<ViewerModel> openViewerModel(const std::filesystem::path& path, std::string& error) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".mdl") return openMdlViewerModel(path);
  error = path.string() + ": no loader for files ending in \"" + ext + "\" (known: .mdl)";
  return nullptr;
}

} // namespace modelview
