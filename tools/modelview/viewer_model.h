#pragma once
// What the viewer needs from a model file, whatever its format: a summary,
// the settings picked on the command line, a clock and a draw call. Each
// format provides one loader (see openViewerModel).
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include <glm/vec3.hpp>

#include "platform/nibbla/device.h"

namespace modelview {

struct ViewSettings {
  std::string sequence;         // empty: the model's default
  float frame = -1;             // < 0: start at 0 and play
  std::map<int, float> controllers; // controller index -> degrees
  std::map<int, float> blends;      // blend index -> value
  int skin = 0;
  int body = 0;
};

class ViewerModel {
public:
  virtual ~ViewerModel() = default;
  virtual void printInfo(std::ostream& out) const = 0;
  // Applies the settings; returns false (and says why on `out`) when one
  // names something the model lacks.
  virtual bool apply(const ViewSettings& settings, std::ostream& out) = 0;
  virtual void advance(float seconds) = 0;
  // Draws lit in world space (model front along +x, top along +y) with the
  // device's current view and projection.
  virtual void draw(nibbla_platform::Device& device) = 0;
  // A sphere that holds the model, to frame it.
  virtual glm::vec3 centre() const = 0;
  virtual float radius() const = 0;
};

// Opens `path` by its extension (".mdl", ".x"); null with a message on `error`
// when no loader takes it. A file that cannot be read throws the loader's own
// error (nibbla::XMeshLoadError for a mesh). Textures are made on `device`.
std::unique_ptr<ViewerModel> openViewerModel(const std::filesystem::path& path, const nibbla_platform::Device& device,
                                             std::string& error);

// One loader per format.
std::unique_ptr<ViewerModel> openMdlViewerModel(const std::filesystem::path& path,
                                                const nibbla_platform::Device& device);
std::unique_ptr<ViewerModel> openXViewerModel(const std::filesystem::path& path, const nibbla_platform::Device& device);

} // namespace modelview
