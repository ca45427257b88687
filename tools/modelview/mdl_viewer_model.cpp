// The MDL loader of the viewer: one MdlModel instance, drawn with a light.
#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

#include "nibbla/engine/mdl_draw.h"
#include "nibbla/engine/mdl_file_table.h"
#include "tools/modelview/viewer_model.h"

namespace modelview {
namespace {

// Names a channel by its single bit. The mask drops flags above the low six bits, so they don't
// spoil the match; a value with two bits set, such as 3, gives "?".
const char* channelName(int type) {
  switch (type & 0x3F) {
  case 1: return "x";
  case 2: return "y";
  case 4: return "z";
  case 8: return "x-rotation";
  case 16: return "y-rotation";
  case 32: return "z-rotation";
  default: return "?";
  }
}

// Which of the file's blends the posing mixes, when not all of them.
std::string describePosing(int numBlends) {
  // The result follows the blend count directly in printInfo, so it brings its own leading space,
  // and it is empty when all blends are posed.
  const nibbla::MdlPosedBlends posed = nibbla::mdlPosedBlends(numBlends);
  if (posed.count == numBlends) return "";
  std::ostringstream text;
  text << " (";
  if (posed.count == 4)
    text << posed.index[2] << " x " << posed.index[2] << " grid; drawn from its corner blends";
  else
    text << "drawn from blend";
  for (int k = 0; k < posed.count; ++k) text << ' ' << posed.index[k];
  text << ')';
  return text.str();
}

// Loads everything in the constructor; the other methods work on that one instance. apply sets the
// pose and decides whether advance moves it, and draw shows whatever pose results.
class MdlViewerModel : public ViewerModel {
public:
  // A bare file name has an empty parent path, so "." stands in for the folder. The skins are
  // looked up in the same folder as the model.
  MdlViewerModel(const std::filesystem::path& path, const nibbla_platform::Device& device)
      : m_files(path.parent_path().empty() ? "." : path.parent_path()), m_skins(100, m_files.folder()) {
    // Done before create, so the texture cache and device are in place when the model loads.
    m_files.setTextureCache(&m_skins, &device);
    m_model.create(m_files, path.filename().string(), {0, 0, 0});
    // Frame the model by its bind-pose box (model z up becomes world y up).
    const glm::vec3 lo = data().bbMin, hi = data().bbMax;
    // A file point (x, y, z) becomes (x, z, -y) in the world. A box from (-10, -20, 0) to (10, 20,
    // 70) is centred at (0, 35, 0).
    m_centre = {(lo.x + hi.x) / 2, (lo.z + hi.z) / 2, -(lo.y + hi.y) / 2};
    // Swapping axes keeps lengths, so the file's own box serves: the one above has a half diagonal
    // of about 41.5. The floor of 1 keeps an empty box from giving a zero radius, which would
    // collapse the camera distance and both clip planes in drawFrame.
    m_radius = std::max(glm::length(hi - lo) / 2, 1.0f);
  }

  void printInfo(std::ostream& out) const override {
    const nibbla::MdlData& d = data();
    out << "model " << m_model.file()->name << " (" << d.name << ")\n";
    out << "bones: " << d.bones.size() << "\n";
    for (size_t i = 0; i < d.bones.size(); ++i)
      out << "  " << i << " " << d.bones[i].name << " parent " << d.bones[i].parent << "\n";
    out << "bone controllers: " << d.controllers.size() << "\n";
    // The mouth is told apart by the same constant that apply uses to route a --controller
    // setting.
    for (const auto& c : d.controllers)
      out << "  index " << c.index << (c.index == nibbla::kMdlMouthController ? " (mouth)" : "") << " bone " << c.bone
          << " " << channelName(c.type) << (c.type & nibbla::kMdlControlWraps ? " wraps" : "") << " " << c.start
          << " .. " << c.end << "\n";
    out << "sequences: " << d.sequences.size() << "\n";
    for (size_t i = 0; i < d.sequences.size(); ++i) {
      const auto& s = d.sequences[i];
      out << "  " << i << " \"" << s.label << "\" frames " << s.numFrames << " fps " << s.fps << " blends "
          << s.numBlends << describePosing(s.numBlends) << " group " << s.sequenceGroup << "\n";
    }
    out << "textures: " << d.textures.size() << "\n";
    for (const auto& t : d.textures)
      out << "  " << t.name << " " << t.width << " x " << t.height << (t.flags & nibbla::kMdlTextureChrome ? " chrome" : "")
          << (m_skins.find(t.name) ? "" : " (no image file: drawn untextured)") << "\n";
    out << "skin families: " << d.skinFamilies.size() << " of " << d.numSkinRefs << " references\n";
    // The row number is the family that --skin selects.
    for (size_t f = 0; f < d.skinFamilies.size(); ++f) {
      out << "  " << f << ":";
      for (int16_t t : d.skinFamilies[f]) out << " " << t;
      out << "\n";
    }
    out << "body parts: " << d.bodyParts.size() << "\n";
    // In this format a body number packs one choice per part, (body / base) % models. With two
    // parts of two models each and bases 1 and 2, --body 3 picks model 1 in both.
    for (const auto& p : d.bodyParts) {
      out << "  " << p.name << " base " << p.base << "\n";
      for (const auto& m : p.models) {
        int triangles = 0;
        for (const auto& mesh : m.meshes) triangles += mesh.numTriangles;
        out << "    model " << m.name << ": " << m.vertices.size() << " vertices, " << m.meshes.size() << " meshes, "
            << triangles << " triangles\n";
      }
    }
    out << "attachments: " << d.attachments.size() << "\n";
    for (const auto& a : d.attachments)
      out << "  " << a.name << " bone " << a.bone << " at " << a.origin.x << " " << a.origin.y << " " << a.origin.z << "\n";
    out << "sequence groups: " << d.sequenceGroups.size() << "\n";
    for (const auto& g : d.sequenceGroups) out << "  " << g.label << " " << g.name << "\n";
  }

  bool apply(const ViewSettings& s, std::ostream& out) override {
    // Tried first, so an unknown label returns before a controller, blend, skin, body or frame has
    // been changed.
    if (!s.sequence.empty() && !m_model.setSequence(s.sequence)) {
      out << "the model has no sequence \"" << s.sequence << "\"\n";
      return false;
    }
    // The mouth has its own setter: "4=20" ends in setMouth(20), "1=45" in setController(1, 45).
    for (const auto& [index, degrees] : s.controllers)
      index == nibbla::kMdlMouthController ? m_model.setMouth(degrees) : m_model.setController(index, degrees);
    m_blends = s.blends;
    applyBlends();
    m_model.setSkin(s.skin);
    m_model.setBody(s.body);
    // Frame 0 is a real choice, which is why "not given" is negative. Clearing m_playing turns
    // advance into a no-op, so the frame set here stays.
    if (s.frame >= 0) {
      m_model.setFrame(s.frame);
      m_playing = false;
    }
    return true;
  }

  void advance(float seconds) override {
    if (m_playing) m_model.advanceFrame(seconds);
  }

  void draw(nibbla_platform::Device& device) override {
    nibbla::MdlShading light;
    // Points from the model to the light, the exact opposite of the direction in the .x loader, so
    // both formats are lit from the same side.
    light.towardLight = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));
    nibbla::drawMdl(m_model, device, m_skins, &light);
  }

  glm::vec3 centre() const override { return m_centre; }
  float radius() const override { return m_radius; }

private:
  // Needs the file that the constructor's create call loaded; the pointer is not checked here.
  const nibbla::MdlData& data() const { return m_model.file()->data; }
  void applyBlends() {
    for (const auto& [index, value] : m_blends) m_model.setBlending(index, value);
  }

  // Declared ahead of m_skins, whose initialiser asks it for the folder; members are built in
  // declaration order.
  nibbla::MdlFileTable m_files;
  nibbla::TextureCache m_skins; // model textures, from the model's folder
  nibbla::MdlModel m_model;
  std::map<int, float> m_blends;
  // True until apply is given a frame to hold.
  bool m_playing = true;
  glm::vec3 m_centre{};
  float m_radius = 1;
};

} // namespace

std::unique_ptr<ViewerModel> openMdlViewerModel(const std::filesystem::path& path,
                                                const nibbla_platform::Device& device) {
  return std::make_unique<MdlViewerModel>(path, device);
}

} // namespace modelview
