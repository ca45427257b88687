// The ".x" loader of the viewer: one mesh object under a white light.
#include <algorithm>
#include <fstream>
#include <string>

#include "nibbla/engine/x_mesh_object.h"
#include "tools/modelview/viewer_model.h"

namespace modelview {
namespace {

namespace d3d = nibbla_platform;

// The encoding named by the 16-byte header, e.g. "xof 0303bzip0064":
// txt, bin, tzip or bzip, then the float size.
std::string describeEncoding(const std::filesystem::path& path) {
  // Zeroed, so a short or unreadable file matches no known kind and is described as "unknown"
  // instead of failing.
  char header[16] = {};
  std::ifstream(path, std::ios::binary).read(header, sizeof header);
  // Bytes 8 to 11 hold the kind and 12 to 15 the float size, so the example above gives
  // "MSZIP-compressed binary, 64-bit floats". The text and binary kinds are padded to four
  // characters with a space.
  const std::string kind(header + 8, 4), bits(header + 12, 4);
  const std::string name = kind == "txt " ? "text"
                           : kind == "bin " ? "binary"
                           : kind == "tzip" ? "MSZIP-compressed text"
                           : kind == "bzip" ? "MSZIP-compressed binary"
                                            : "unknown";
  return name + ", " + (bits == "0064" ? "64" : "32") + "-bit floats";
}

// A still mesh, bound once in the constructor; the summary, bounds and drawing all rely on the
// file that bind attached to m_object.
class XViewerModel : public ViewerModel {
public:
  // For "data/xfiles/ship.x" the two folders given are "data" and "data/xfiles"; for a bare
  // "ship.x" they are an empty path and ".".
  XViewerModel(const std::filesystem::path& path, const d3d::Device& device)
      // The mesh is looked for in <data>/xfiles/, then beside the path itself.
      : m_path(path),
        m_table({path.parent_path().parent_path(), path.parent_path().empty() ? "." : path.parent_path()}) {
    m_object.bind(path.filename().string(), m_table, device);
  }

  void printInfo(std::ostream& out) const override {
    const nibbla::XMeshFile& f = *m_object.file();
    out << "mesh " << f.fileName << ": " << f.mesh.vertices.size() << " vertices, " << f.mesh.faceCount() << " faces\n";
    out << "format: " << describeEncoding(m_path) << "\n";
    out << "bounds: " << f.minimum.x << " " << f.minimum.y << " " << f.minimum.z << " .. " << f.maximum.x << " "
        << f.maximum.y << " " << f.maximum.z << "\n";
    out << "materials: " << f.materials.size() << "\n";
    for (size_t i = 0; i < f.materials.size(); ++i) {
      const auto& d = f.materials[i].diffuse;
      out << "  " << i << " diffuse " << d.r << " " << d.g << " " << d.b;
      // The index is checked against the list of names first; a material without a name prints its
      // colour only.
      if (i < f.textureNames.size() && !f.textureNames[i].empty())
        out << " texture " << f.textureNames[i] << (f.textures[i] ? "" : " (not loaded: drawn untextured)");
      out << "\n";
    }
  }

  bool apply(const ViewSettings& s, std::ostream& out) override {
    // A frame of 0 counts as given, since the default is -1. Skin and body are not looked at, so
    // they pass without effect.
    if (!s.sequence.empty() || s.frame >= 0 || !s.controllers.empty() || !s.blends.empty()) {
      out << "a .x mesh has no sequences, frames, controllers or blends\n";
      return false;
    }
    return true;
  }

  void advance(float) override {}

  void draw(d3d::Device& device) override {
    d3d::Light light;
    // Direct3D light directions point the way the light travels, so this one falls from above.
    light.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
    device.setLight(0, light);
    device.lightEnable(0, true);
    device.setRenderState(d3d::RenderState::Lighting, 1);
    // Ambient light of 90 / 255, about a third, keeps faces turned away from the light visible.
    device.setRenderState(d3d::RenderState::Ambient, d3d::packColor(255, 90, 90, 90));
    m_object.draw(device);
    // Lighting is switched on only around this mesh; light 0 itself stays enabled.
    device.setRenderState(d3d::RenderState::Lighting, 0);
  }

  // The midpoint of the bounds as stored, without the axis swap the MDL loader needs.
  glm::vec3 centre() const override { return (m_object.file()->minimum + m_object.file()->maximum) * 0.5f; }
  float radius() const override {
    // Half the box's diagonal: a 2 x 4 x 4 box gives 6 / 2 = 3. Meshes that come out below 1 are
    // framed as if their radius were 1.
    return std::max(glm::length(m_object.file()->maximum - m_object.file()->minimum) * 0.5f, 1.0f);
  }

private:
  // Kept because printInfo opens the file again to read its header.
  std::filesystem::path m_path;
  nibbla::XMeshTable m_table;
  nibbla::XMeshObject m_object;
};

} // namespace

std::unique_ptr<ViewerModel> openXViewerModel(const std::filesystem::path& path, const d3d::Device& device) {
  return std::make_unique<XViewerModel>(path, device);
}

} // namespace modelview
