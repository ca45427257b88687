/*
 * Writes a mesh in two stages: describe lays it out as a list of items free of any encoding, then
 * renderText or renderBinary turns that list into bytes. The renderers know nothing of meshes and
 * just walk the items in order, so correct nesting rests on describe pairing each Open with a
 * Close. The signature goes in front last, and for the compressed encodings the rendered body
 * first passes through deflateMsZip.
 */
#include "platform/nibbla/x_file_writer.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <variant>

#include "platform/nibbla/x_file_mszip.h"

namespace nibbla_platform {
namespace {

// Starts a data object; an empty name means the object is written with its type alone.
struct Open {
  std::string type, name;
};
struct Close {};
using Integers = std::vector<uint32_t>;
using Floats = std::vector<float>;
using Item = std::variant<Open, Close, Integers, Floats, std::string>;

// The data objects of one mesh, independent of the encoding.
std::vector<Item> describe(const XMesh& mesh) {
  const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
  const uint32_t faceCount = static_cast<uint32_t>(mesh.faceCount());
  // The face count leads, then each face as its corner count and three indices: one triangle (0,
  // 1, 2) gives {1, 3, 0, 1, 2}. The loop reads three indices at a time, so their number must be a
  // multiple of three.
  Integers faces{faceCount};
  for (size_t i = 0; i < mesh.indices.size(); i += 3)
    faces.insert(faces.end(), {3u, mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  Floats positions, normals, uvs;
  for (const XVertex& v : mesh.vertices) {
    positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
    normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
    uvs.insert(uvs.end(), {v.uv.x, v.uv.y});
  }
  // Normals are stored per vertex, so MeshNormals can reuse the position face list unchanged. The
  // last Open here, MeshMaterialList, stays open to hold the materials added below.
  std::vector<Item> items{Open{"Mesh", "mesh"}, Integers{vertexCount}, positions, faces,
                          Open{"MeshNormals", ""}, Integers{vertexCount}, normals, faces, Close{},
                          Open{"MeshTextureCoords", ""}, Integers{vertexCount}, uvs, Close{},
                          Open{"MeshMaterialList", ""},
                          Integers{static_cast<uint32_t>(mesh.materials.size()), faceCount}};
  items.push_back(Integers(mesh.faceMaterials.begin(), mesh.faceMaterials.end()));
  for (const XMaterial& m : mesh.materials) {
    items.push_back(Open{"Material", ""});
    // The order is fixed, as the values carry no labels: four diffuse, the power, three specular,
    // three emissive.
    items.push_back(Floats{m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a, m.power, m.specular.r, m.specular.g,
                           m.specular.b, m.emissive.r, m.emissive.g, m.emissive.b});
    if (!m.textureFile.empty()) {
      items.push_back(Open{"TextureFilename", ""});
      items.push_back(m.textureFile);
      items.push_back(Close{});
    }
    items.push_back(Close{});
  }
  // Closes MeshMaterialList, and the one after it closes Mesh.
  items.push_back(Close{});
  items.push_back(Close{});
  return items;
}

std::string renderText(const std::vector<Item>& items) {
  std::string out;
  char number[32];
  for (const Item& item : items) {
    if (const auto* open = std::get_if<Open>(&item)) {
      out += open->type + (open->name.empty() ? "" : " " + open->name) + " {\n";
    } else if (std::holds_alternative<Close>(item)) {
      out += "}\n";
    } else if (const auto* ints = std::get_if<Integers>(&item)) {
      // Commas go between values and a semicolon after the last. An empty list prints nothing,
      // whereas the binary form stores a count of zero.
      for (size_t i = 0; i < ints->size(); ++i) out += std::to_string((*ints)[i]) + (i + 1 < ints->size() ? "," : ";\n");
    } else if (const auto* floats = std::get_if<Floats>(&item)) {
      for (size_t i = 0; i < floats->size(); ++i) {
        // Nine significant digits are enough to restore any finite float exactly.
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>((*floats)[i]));
        // The line break after every third value is layout only and applies to texture coordinates
        // and material values too.
        out += std::string(number) + (i + 1 < floats->size() ? ((i % 3 == 2) ? ",\n" : ",") : ";\n");
      }
    } else {
      out += "\"" + std::get<std::string>(item) + "\";\n";
    }
  }
  return out;
}

// Gathers little-endian output in a string, which `take` moves out, so it is called once at the
// end.
class BinaryOut {
public:
  void u16(uint32_t v) { put(v, 2); }
  void u32(uint32_t v) { put(v, 4); }
  // A name token, or a string token with its closing separator.
  void text(uint32_t token, const std::string& text) {
    u16(token);
    u32(static_cast<uint32_t>(text.size()));
    m_bytes += text;
    if (token == kString) u32(kSemicolon);
  }
  static constexpr uint32_t kName = 1, kString = 2, kSemicolon = 20;
  std::string take() { return std::move(m_bytes); }

private:
  void put(uint32_t v, int width) {
    for (int i = 0; i < width; ++i) m_bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  }
  std::string m_bytes;
};

std::string renderBinary(const std::vector<Item>& items, bool doubles) {
  BinaryOut out;
  for (const Item& item : items) {
    if (const auto* open = std::get_if<Open>(&item)) {
      out.text(BinaryOut::kName, open->type);
      if (!open->name.empty()) out.text(BinaryOut::kName, open->name);
      // The bare codes 10, 11, 6 and 7 in this function match kOpenBrace, kCloseBrace,
      // kIntegerList and kFloatList in the tokenizer.
      out.u16(10);
    } else if (std::holds_alternative<Close>(item)) {
      out.u16(11);
    } else if (const auto* ints = std::get_if<Integers>(&item)) {
      out.u16(6);
      out.u32(static_cast<uint32_t>(ints->size()));
      for (uint32_t v : *ints) out.u32(v);
    } else if (const auto* floats = std::get_if<Floats>(&item)) {
      out.u16(7);
      out.u32(static_cast<uint32_t>(floats->size()));
      for (float v : *floats) {
        if (!doubles) {
          out.u32(std::bit_cast<uint32_t>(v));
          continue;
        }
        // Widening a float to double loses nothing. The low word is written first, the order in
        // which ByteReader::real reads it.
        const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(v));
        out.u32(static_cast<uint32_t>(bits));
        out.u32(static_cast<uint32_t>(bits >> 32));
      }
    } else {
      out.text(BinaryOut::kString, std::get<std::string>(item));
    }
  }
  return out.take();
}

} // namespace

std::string writeXFile(const XMesh& mesh, XEncoding encoding) {
  const std::vector<Item> items = describe(mesh);
  const bool text = encoding == XEncoding::Text || encoding == XEncoding::TextMsZip;
  // Doubles are used for Binary64 alone, so compressed binary holds 32-bit floats, in agreement
  // with the "0032" in its signature.
  const std::string body = text ? renderText(items) : renderBinary(items, encoding == XEncoding::Binary64);
  switch (encoding) {
  // The newline follows the 16 signature bytes and belongs to the text body. The binary forms have
  // none, since a reader would take it as part of a token.
  case XEncoding::Text: return "xof 0303txt 0032\n" + body;
  case XEncoding::Binary32: return "xof 0303bin 0032" + body;
  case XEncoding::Binary64: return "xof 0303bin 0064" + body;
  case XEncoding::TextMsZip:
  case XEncoding::BinaryMsZip: {
    // The result already starts with the uncompressed size field, so only the signature is put
    // before it.
    const auto packed = xfile::deflateMsZip(std::as_bytes(std::span(body)));
    return std::string(text ? "xof 0303tzip0032" : "xof 0303bzip0032") +
           std::string(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  }
  // Reached only if `encoding` equals none of the cases above.
  return {};
}

} // namespace nibbla_platform
