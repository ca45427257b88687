/*
 * Turns a mesh into file bytes in two stages. The mesh is first flattened into a linear list of
 * items, where nesting exists only as matching open and close entries; then one of two renderers
 * walks that list and writes it as text or as binary tokens. Both renderers take the same list, so
 * a change to the mesh's structure is made once and reaches all encodings. The entry point at the
 * end adds the 16-character signature and, for the zipped encodings, compresses the body.
 */
#include "content/common/x_file_writer.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <variant>

#include "platform/nibbla/x_file_mszip.h"

namespace nibbla_platform {
namespace {

// Starts a block. An empty name means an anonymous block, and both renderers then leave the name
// out.
struct Open {
  std::string type, name;
};
// Ends the innermost open block, so it needs no data; the list must hold one for each Open.
struct Close {};
// Whole numbers: a count ("n;"), or an array of them ("a,b,c;;").
struct Integers {
  std::vector<uint32_t> values;
  // Affects the text form only; the binary form writes a counted list either way.
  bool array = false;
};
// Structures of `width` floats ("x;y;z;"), as an array separated by commas
// and closed by one more ";" ("x;y;z;,x;y;z;;"), or a lone scalar ("p;").
struct Floats {
  std::vector<float> values;
  int width = 1;
  bool array = false;
};
// A face count and the faces ("n;3;a,b,c;,3;d,e,f;;").
struct Faces {
  std::vector<uint32_t> indices; // three per face
};
using Item = std::variant<Open, Close, Integers, Floats, Faces, std::string>;

// The data objects of one mesh, independent of the encoding.
std::vector<Item> describe(const XMesh& mesh) {
  // Positions, normals and texture coordinates are gathered in one pass and share this count,
  // because each vertex carries one of each.
  const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
  Floats positions{{}, 3, true}, normals{{}, 3, true}, uvs{{}, 2, true};
  for (const XVertex& v : mesh.vertices) {
    positions.values.insert(positions.values.end(), {v.position.x, v.position.y, v.position.z});
    normals.values.insert(normals.values.end(), {v.normal.x, v.normal.y, v.normal.z});
    uvs.values.insert(uvs.values.end(), {v.uv.x, v.uv.y});
  }
  // Used twice below: normals run parallel to vertices, so the same indices serve for the faces
  // and for their normals.
  const Faces faces{mesh.indices};
  // Order matters, as the items carry no labels of their own. The Mesh block stays open while its
  // three child blocks follow, and MeshMaterialList stays open for the materials appended in the
  // loop. Its three leading lists are the material count, the face count and one material index
  // per face.
  std::vector<Item> items{Open{"Mesh", "mesh"}, Integers{{vertexCount}}, positions, faces,
                          Open{"MeshNormals", ""}, Integers{{vertexCount}}, normals, faces, Close{},
                          Open{"MeshTextureCoords", ""}, Integers{{vertexCount}}, uvs, Close{},
                          Open{"MeshMaterialList", ""}, Integers{{static_cast<uint32_t>(mesh.materials.size())}},
                          Integers{{static_cast<uint32_t>(mesh.faceCount())}},
                          Integers{mesh.faceMaterials, true}};
  for (const XMaterial& m : mesh.materials) {
    items.push_back(Open{"Material", ""});
    items.push_back(Floats{{m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a}, 4, true});
    items.push_back(Floats{{m.power}});
    items.push_back(Floats{{m.specular.r, m.specular.g, m.specular.b}, 3, true});
    items.push_back(Floats{{m.emissive.r, m.emissive.g, m.emissive.b}, 3, true});
    // An untextured material gets no TextureFilename block at all, rather than one with an empty
    // string.
    if (!m.textureFile.empty()) {
      items.push_back(Open{"TextureFilename", ""});
      items.push_back(m.textureFile);
      items.push_back(Close{});
    }
    items.push_back(Close{});
  }
  // The first of these ends MeshMaterialList, the second Mesh.
  items.push_back(Close{});
  items.push_back(Close{});
  return items;
}

// Nine significant digits are enough to read back the identical float; 0.1f becomes 0.100000001.
// With fewer, neighbouring values could merge.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// The layout the format's text encoding uses: members end with ';', array
// elements are separated by ',', and an array ends with one more ';'.
std::string renderText(const std::vector<Item>& items) {
  std::string out;
  for (const Item& item : items) {
    if (const auto* open = std::get_if<Open>(&item)) {
      out += open->type + (open->name.empty() ? "" : " " + open->name) + " {\n";
    } else if (std::holds_alternative<Close>(item)) {
      out += "}\n";
    } else if (const auto* ints = std::get_if<Integers>(&item)) {
      // The last value takes ';' in place of ',', so the array 3,5,7 ends up as "3,5,7;;" and a
      // lone count of 3 as "3;".
      for (size_t i = 0; i < ints->values.size(); ++i)
        out += std::to_string(ints->values[i]) + (i + 1 < ints->values.size() ? "," : ";");
      out += ints->array ? ";\n" : "\n";
    } else if (const auto* floats = std::get_if<Floats>(&item)) {
      // A comma goes in after each full group except the last. With width 3 and six values, it
      // follows the third value, and the sixth is followed by the array's closing ';'.
      const size_t width = static_cast<size_t>(floats->width);
      for (size_t i = 0; i < floats->values.size(); ++i) {
        out += number(floats->values[i]) + ";";
        if ((i + 1) % width == 0 && i + 1 < floats->values.size()) out += ",\n";
      }
      out += floats->array ? ";\n" : "\n";
    } else if (const auto* faces = std::get_if<Faces>(&item)) {
      // Two triangles give "2;", then "3;0,1,2;,", then "3;2,1,3;;": the last face swaps its comma
      // for the closing ';'.
      const size_t count = faces->indices.size() / 3;
      out += std::to_string(count) + ";\n";
      for (size_t f = 0; f < count; ++f)
        out += "3;" + std::to_string(faces->indices[3 * f]) + "," + std::to_string(faces->indices[3 * f + 1]) + "," +
               std::to_string(faces->indices[3 * f + 2]) + (f + 1 < count ? ";,\n" : ";;\n");
    } else {
      out += "\"" + std::get<std::string>(item) + "\";\n";
    }
  }
  return out;
}

// Collects little-endian tokens and values in a byte string, independent of the host's byte order.
class BinaryOut {
public:
  void u16(uint32_t v) { put(v, 2); }
  void u32(uint32_t v) { put(v, 4); }
  // A name token, or a string token with its closing separator.
  void text(uint32_t token, const std::string& text) {
    u16(token);
    // The length prefix counts bytes, and no terminator follows the characters.
    u32(static_cast<uint32_t>(text.size()));
    m_bytes += text;
    if (token == kString) u16(kSemicolon);
  }
  static constexpr uint32_t kName = 1, kString = 2, kSemicolon = 20;
  // Moves the buffer out, so it must be the last call on the object.
  std::string take() { return std::move(m_bytes); }

private:
  void put(uint32_t v, int width) {
    for (int i = 0; i < width; ++i) m_bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  }
  std::string m_bytes;
};

// Writes the same items as counted token lists. Separators and the array and width fields play no
// part here, since the counts carry that information. `doubles` selects 64-bit floats and must
// agree with the signature that writeXFile puts in front.
std::string renderBinary(const std::vector<Item>& items, bool doubles) {
  BinaryOut out;
  const auto integerList = [&](const std::vector<uint32_t>& values) {
    out.u16(6);
    out.u32(static_cast<uint32_t>(values.size()));
    for (uint32_t v : values) out.u32(v);
  };
  for (const Item& item : items) {
    if (const auto* open = std::get_if<Open>(&item)) {
      out.text(BinaryOut::kName, open->type);
      if (!open->name.empty()) out.text(BinaryOut::kName, open->name);
      out.u16(10);
    } else if (std::holds_alternative<Close>(item)) {
      out.u16(11);
    } else if (const auto* ints = std::get_if<Integers>(&item)) {
      integerList(ints->values);
    } else if (const auto* floats = std::get_if<Floats>(&item)) {
      out.u16(7);
      // Counts values, not bytes, so it is the same for both float sizes.
      out.u32(static_cast<uint32_t>(floats->values.size()));
      for (float v : floats->values) {
        if (!doubles) {
          out.u32(std::bit_cast<uint32_t>(v));
          continue;
        }
        // Widening is exact. The low word goes first to make the eight bytes little-endian as a
        // whole: 1.0 is written as the words 0 and 0x3FF00000.
        const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(v));
        out.u32(static_cast<uint32_t>(bits));
        out.u32(static_cast<uint32_t>(bits >> 32));
      }
    } else if (const auto* faces = std::get_if<Faces>(&item)) {
      // The face count and the faces share a single list, so two triangles make 1 + 2 * 4 = 9
      // values. Indices must come in whole triples, because the loop reads two past `i`.
      std::vector<uint32_t> values{static_cast<uint32_t>(faces->indices.size() / 3)};
      for (size_t i = 0; i < faces->indices.size(); i += 3)
        values.insert(values.end(), {3u, faces->indices[i], faces->indices[i + 1], faces->indices[i + 2]});
      integerList(values);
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
  // Only Binary64 asks for doubles; the zipped binary form holds 32-bit floats, matching the 0032
  // in its signature.
  const std::string body = text ? renderText(items) : renderBinary(items, encoding == XEncoding::Binary64);
  switch (encoding) {
  case XEncoding::Text: return "xof 0303txt 0032\n" + body;
  case XEncoding::Binary32: return "xof 0303bin 0032" + body;
  case XEncoding::Binary64: return "xof 0303bin 0064" + body;
  case XEncoding::TextMsZip:
  case XEncoding::BinaryMsZip: {
    // The signature stays outside the compressed data, so a reader can tell the encoding before it
    // unpacks the rest.
    const auto packed = xfile::deflateMsZip(std::as_bytes(std::span(body)));
    return std::string(text ? "xof 0303tzip0032" : "xof 0303bzip0032") +
           std::string(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  }
  // Reached only if `encoding` holds a value that is none of the enumerators.
  return {};
}

} // namespace nibbla_platform
