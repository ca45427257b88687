// Reading a ".x" file in three steps:
//  1. the header picks the encoding; MSZIP bodies are inflated first;
//  2. text or binary becomes one token stream, and the tokens become a tree
//     of data objects, each a flat list of numbers and strings plus child
//     objects and references (templates and unknown objects are kept out of
//     the way: nothing below looks at them);
//  3. frames are walked with their transforms multiplied down the tree, and
//     every mesh found is transformed and appended to one indexed mesh, its
//     materials appended to one list and its n-gons split into triangle fans.
#include "platform/nibbla/x_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/common/escaped_text.h"
#include "platform/nibbla/x_file_mszip.h"
#include "platform/nibbla/x_file_tokens.h"

namespace nibbla_platform {
namespace {

using xfile::Token;
using xfile::TokenKind;

// Bounds the recursion of parseObject, and through the tree's depth that of MeshBuilder::visit.
// Top-level objects count as depth 1, so 64 levels pass and a 65th fails.
constexpr int kMaxDepth = 64;

struct DataObject {
  std::string type;
  std::string name;
  // Values before and after a child object end up in this one list, so readers need not know where
  // children stood. String tokens are views, so the bytes they came from must outlive the tree.
  std::vector<Token> values;         // numbers and strings in file order
  std::vector<DataObject> children; // in file order, references included
  // Such an entry has an empty type, so code that picks children by type passes over it.
  bool reference = false;           // a "{ name }" standing for the object so named
};

// Step 2: tokens to data objects.
class ObjectParser {
public:
  // Keeps a reference to the tokens, which must outlive the parser.
  ObjectParser(const std::vector<Token>& tokens, std::string_view file) : m_tokens(tokens), m_file(file) {}

  // The token is looked at here but not consumed: skipTemplate and parseObject both expect to
  // start on it. Running out of tokens between objects is the normal end, while running out inside
  // one is an error.
  std::vector<DataObject> parseFile() {
    std::vector<DataObject> objects;
    while (m_pos < m_tokens.size()) {
      const Token& t = m_tokens[m_pos];
      if (t.kind == TokenKind::Template) {
        skipTemplate();
      } else if (t.kind == TokenKind::Name) {
        objects.push_back(parseObject(1));
      } else {
        fail("expected a data object or template at top level");
      }
    }
    return objects;
  }

private:
  [[noreturn]] void fail(const std::string& what) const {
    throw XFileError(std::string(m_file) + ": " + what + " (token " + std::to_string(m_pos) + ")");
  }
  // The reference points into the token list, so it stays valid after the position moves on.
  const Token& next(const char* context) {
    if (m_pos >= m_tokens.size()) fail(std::string("file ends inside ") + context);
    return m_tokens[m_pos++];
  }
  // Answers false past the end, so optional tokens can be tested for without a separate length
  // check.
  bool peekIs(size_t ahead, TokenKind kind) const {
    return m_pos + ahead < m_tokens.size() && m_tokens[m_pos + ahead].kind == kind;
  }

  // Skips the body by counting braces: for "{ a { b } c }" the depth goes 1, 2, 1, 0 and the loop
  // stops just after the last brace.
  void skipTemplate() {
    // This may step past the end of a truncated file; the call to next() that follows reports it.
    m_pos += 2; // "template" and its name
    if (next("a template").kind != TokenKind::OpenBrace) fail("a template lacks its '{'");
    int depth = 1;
    do {
      const TokenKind kind = next("a template").kind;
      depth += kind == TokenKind::OpenBrace;
      depth -= kind == TokenKind::CloseBrace;
    } while (depth > 0);
  }

  // Starts on the type name and returns just after the closing brace, so the caller can go on from
  // the current position.
  DataObject parseObject(int depth) {
    if (depth > kMaxDepth) fail("data objects nest deeper than " + std::to_string(kMaxDepth));
    DataObject object;
    object.type = std::string(next("an object").text);
    // The name is optional: "Frame Root {" gives type Frame and name Root, while "Frame {" leaves
    // the name empty.
    if (peekIs(0, TokenKind::Name)) object.name = std::string(next("an object").text);
    if (next("an object").kind != TokenKind::OpenBrace) fail("object " + platform::escapedText(object.type) + " lacks its '{'");
    if (peekIs(0, TokenKind::Guid)) ++m_pos;
    for (;;) {
      // The loop indexes the tokens directly instead of going through next(), so it needs its own
      // end test.
      if (m_pos >= m_tokens.size()) fail("file ends inside " + object.type);
      const Token& t = m_tokens[m_pos];
      switch (t.kind) {
      case TokenKind::CloseBrace: ++m_pos; return object;
      case TokenKind::Number:
      case TokenKind::String:
        object.values.push_back(t);
        ++m_pos;
        break;
      // Separators are dropped because the counts stored among the values already say where each
      // list ends.
      case TokenKind::Separator: ++m_pos; break;
      // The name is left unconsumed because the nested call reads it as the child's type.
      case TokenKind::Name: object.children.push_back(parseObject(depth + 1)); break;
      // A brace with no type before it opens a reference: "{ Wood }" becomes a child with name
      // Wood, an empty type and the reference flag set.
      case TokenKind::OpenBrace:
        ++m_pos;
        if (!peekIs(0, TokenKind::Name)) fail("a reference inside " + platform::escapedText(object.type) + " names nothing");
        object.children.push_back(DataObject{{}, std::string(next("a reference").text), {}, {}, true});
        if (peekIs(0, TokenKind::Guid)) ++m_pos;
        if (next("a reference").kind != TokenKind::CloseBrace) fail("a reference inside " + platform::escapedText(object.type) + " is not closed");
        break;
      default: fail("unexpected token inside " + object.type);
      }
    }
  }

  const std::vector<Token>& m_tokens;
  std::string_view m_file;
  size_t m_pos = 0;
};

// Reads an object's flat values in order, checking kinds and amounts.
class ValueReader {
public:
  // Holds a reference to the object, which must outlive the reader. Each reader starts at the
  // first value.
  ValueReader(const DataObject& object, std::string_view file) : m_object(object), m_file(file) {}

  [[noreturn]] void fail(const std::string& what) const {
    std::string where = std::string(m_file) + ": " + platform::escapedText(m_object.type);
    if (!m_object.name.empty()) where += " '" + platform::escapedText(m_object.name) + "'";
    throw XFileError(where + ": " + what);
  }
  size_t remaining() const { return m_object.values.size() - m_pos; }

  const Token& take(const std::string& what) {
    if (m_pos >= m_object.values.size()) fail("ends before " + what);
    return m_object.values[m_pos++];
  }
  float real(const std::string& what) {
    const Token& t = take(what);
    // Infinities and NaN are refused along with strings, so they cannot spread into positions or
    // matrices.
    if (t.kind != TokenKind::Number || !std::isfinite(t.number)) fail(what + " is not a number");
    return static_cast<float>(t.number);
  }
  uint32_t integer(const std::string& what) {
    const Token& t = take(what);
    // The range is tested before the cast because converting an out-of-range floating-point number
    // to uint32_t is undefined. 4294967295 is the largest value that fits.
    if (t.kind != TokenKind::Number || !t.integral || t.number < 0 || t.number > 4294967295.0)
      fail(what + " is not a whole number");
    return static_cast<uint32_t>(t.number);
  }
  // A count of items of `valuesEach` values that must all be present.
  uint32_t count(const std::string& what, size_t valuesEach) {
    const uint32_t n = integer(what);
    // Callers size their vectors from this count, so a damaged one must fail before the
    // allocation. Dividing avoids the overflow a product could have: with 10 values left and 3 per
    // item, a count of 3 passes and 4 fails.
    if (n > remaining() / valuesEach)
      fail(what + " is " + std::to_string(n) + " but only " + std::to_string(remaining()) + " values follow");
    return n;
  }
  std::string text(const std::string& what) {
    const Token& t = take(what);
    if (t.kind != TokenKind::String) fail(what + " is not a string");
    return std::string(t.text);
  }

private:
  const DataObject& m_object;
  std::string_view m_file;
  size_t m_pos = 0;
};

// Gives differently written names one spelling: Textures\Wood.BMP becomes textures/wood.bmp.
std::string normaliseTextureName(std::string name) {
  std::string out;
  for (char c : name) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char.
    const char mapped = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (mapped == '/' && !out.empty() && out.back() == '/') continue; // "a\\\\b" and "a\\b" are the same path
    out.push_back(mapped);
  }
  return out;
}

// The values are positional: 4 for the face colour, 1 power, 3 specular and 3 emissive, 11 in all.
// If several texture children are present, the last one wins.
XMaterial readMaterial(const DataObject& object, std::string_view file) {
  ValueReader in(object, file);
  XMaterial m;
  for (int i = 0; i < 4; ++i) m.diffuse[i] = in.real("the face colour");
  m.power = in.real("the power");
  for (int i = 0; i < 3; ++i) m.specular[i] = in.real("the specular colour");
  for (int i = 0; i < 3; ++i) m.emissive[i] = in.real("the emissive colour");
  for (const DataObject& child : object.children)
    if (child.type == "TextureFilename" || child.type == "TextureFileName")
      m.textureFile = normaliseTextureName(ValueReader(child, file).text("the texture file name"));
  return m;
}

using Faces = std::vector<std::vector<uint32_t>>;

// Each face is a corner count followed by that many indices: the values 2, 3, 0, 1, 2, 3, 0, 2, 3
// give the two faces {0, 1, 2} and {0, 2, 3}. The same layout serves mesh faces and normal faces.
Faces readFaces(ValueReader& in, const std::string& what, uint32_t indexLimit, const char* indexOf) {
  // One value per face is the least a face can take, its corner count; that is enough to bound the
  // allocation, and the corners are checked face by face.
  const uint32_t faceCount = in.count("the " + what + " count", 1);
  Faces faces(faceCount);
  for (uint32_t f = 0; f < faceCount; ++f) {
    const std::string face = what + " " + std::to_string(f);
    const uint32_t corners = in.count(face + " corner count", 1);
    // append() reads the first two corners without a test and needs a third to form a triangle.
    if (corners < 3) in.fail(face + " has " + std::to_string(corners) + " corners");
    faces[f].resize(corners);
    for (uint32_t& index : faces[f]) {
      index = in.integer(face + " index");
      // append() uses these indices without further checks.
      if (index >= indexLimit)
        in.fail(face + " uses index " + std::to_string(index) + " but there are " + std::to_string(indexLimit) + " " +
                indexOf);
    }
  }
  return faces;
}

// One Mesh object as read, before merging.
struct RawMesh {
  std::vector<glm::vec3> positions;
  Faces faces;
  // Empty when the mesh has no normals.
  std::vector<glm::vec3> normals;
  // Indexes `normals`, not `positions`; matches `faces` face for face and corner for corner
  // whenever normals are present.
  Faces normalFaces;
  // Either empty or one per position.
  std::vector<glm::vec2> uvs;
  // One entry per face once readMesh returns, counted within this mesh's own materials.
  std::vector<uint32_t> faceMaterials;
  std::vector<XMaterial> materials;
};

// Merges the meshes it meets into one XMesh, rebasing each mesh's vertex and material indices as
// it is appended. Visit the top-level objects first and call take() last. It keeps pointers into
// the object tree, so the tree must outlive it.
class MeshBuilder {
public:
  // Only top-level materials can be referred to by name. With duplicate names emplace keeps the
  // first.
  MeshBuilder(const std::vector<DataObject>& top, std::string_view file) : m_file(file) {
    for (const DataObject& object : top)
      if (object.type == "Material" && !object.name.empty()) m_namedMaterials.emplace(object.name, &object);
  }

  // `parent` maps the space around this object to the space of the merged mesh. Objects other than
  // frames and meshes, references included, add nothing.
  void visit(const DataObject& object, const glm::mat4& parent) {
    if (object.type == "Mesh") {
      append(readMesh(object), parent);
    } else if (object.type == "Frame") {
      glm::mat4 local(1.0f);
      // The matrix is looked for before any child is visited, so it applies to meshes that precede
      // it in the file too. A frame without one keeps the identity.
      for (const DataObject& child : object.children)
        if (child.type == "FrameTransformMatrix") local = readMatrix(child);
      // Row vectors: a child's point goes through its own frame first.
      const glm::mat4 world = parent * local;
      for (const DataObject& child : object.children) visit(child, world);
    }
  }

  // Moves the mesh out, so the builder has no result left to give afterwards.
  XMesh take() { return std::move(m_mesh); }

private:
  glm::mat4 readMatrix(const DataObject& object) {
    ValueReader in(object, m_file);
    // The file stores the matrix row by row for row vectors (p' = p M). Filled
    // into glm's column-major storage in that order it becomes M transposed,
    // which is the same map for glm's column vectors.
    glm::mat4 m;
    // The translation sits in values 13 to 15 of the file, which land in m[3][0] to m[3][2], where
    // glm keeps it.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = in.real("the matrix");
    return m;
  }

  // Positions and faces must be read before the children, because the child readers check their
  // own counts against them.
  RawMesh readMesh(const DataObject& object) {
    ValueReader in(object, m_file);
    RawMesh mesh;
    const uint32_t vertexCount = in.count("the vertex count", 3);
    mesh.positions.resize(vertexCount);
    for (glm::vec3& p : mesh.positions)
      for (int i = 0; i < 3; ++i) p[i] = in.real("a vertex");
    mesh.faces = readFaces(in, "face", vertexCount, "vertices");

    for (const DataObject& child : object.children) {
      if (child.type == "MeshNormals") readNormals(child, mesh);
      else if (child.type == "MeshTextureCoords") readTextureCoords(child, mesh);
      else if (child.type == "MeshMaterialList") readMaterialList(child, mesh);
      else if (child.type == "SkinWeights") checkSkinWeights(child, vertexCount);
    }
    // Without a material list, the faces share one default material, so append() can look up a
    // material for each face.
    if (mesh.materials.empty()) {
      mesh.materials.push_back(XMaterial{});
      mesh.faceMaterials.assign(mesh.faces.size(), 0);
    }
    return mesh;
  }

  void readNormals(const DataObject& object, RawMesh& mesh) {
    ValueReader in(object, m_file);
    const uint32_t count = in.count("the normal count", 3);
    mesh.normals.resize(count);
    for (glm::vec3& n : mesh.normals)
      for (int i = 0; i < 3; ++i) n[i] = in.real("a normal");
    mesh.normalFaces = readFaces(in, "normal face", count, "normals");
    // append() looks up normals with the mesh's own face and corner numbers, so both the face
    // count and the corner counts below must agree.
    if (mesh.normalFaces.size() != mesh.faces.size())
      in.fail("has " + std::to_string(mesh.normalFaces.size()) + " faces for a mesh of " +
              std::to_string(mesh.faces.size()));
    for (size_t f = 0; f < mesh.faces.size(); ++f)
      if (mesh.normalFaces[f].size() != mesh.faces[f].size())
        in.fail("normal face " + std::to_string(f) + " has " + std::to_string(mesh.normalFaces[f].size()) +
                " corners but the mesh face has " + std::to_string(mesh.faces[f].size()));
  }

  void readTextureCoords(const DataObject& object, RawMesh& mesh) {
    ValueReader in(object, m_file);
    const uint32_t count = in.count("the texture coordinate count", 2);
    // Coordinates are looked up by vertex index and have no index list of their own, so the counts
    // must be equal.
    if (count != mesh.positions.size())
      in.fail("has " + std::to_string(count) + " coordinates for " + std::to_string(mesh.positions.size()) +
              " vertices");
    mesh.uvs.resize(count);
    for (glm::vec2& uv : mesh.uvs)
      for (int i = 0; i < 2; ++i) uv[i] = in.real("a texture coordinate");
  }

  void readMaterialList(const DataObject& object, RawMesh& mesh) {
    ValueReader in(object, m_file);
    // Read with integer(), not count(), because the materials are child objects and not values
    // that follow; the number held is compared at the end.
    const uint32_t materialCount = in.integer("the material count");
    const uint32_t indexCount = in.count("the face index count", 1);
    // A list may be shorter than the faces but not longer, and may be empty only for a mesh
    // without faces. With 5 faces, the list 0, 2 becomes 0, 2, 2, 2, 2.
    if (indexCount > mesh.faces.size() || (indexCount == 0 && !mesh.faces.empty()))
      in.fail("has " + std::to_string(indexCount) + " face indices for " + std::to_string(mesh.faces.size()) +
              " faces");
    mesh.faceMaterials.resize(indexCount);
    for (uint32_t& m : mesh.faceMaterials) {
      m = in.integer("a face's material");
      if (m >= materialCount)
        in.fail("a face uses material " + std::to_string(m) + " but the list has " + std::to_string(materialCount));
    }
    // A shorter list gives the remaining faces its last material.
    if (!mesh.faceMaterials.empty()) mesh.faceMaterials.resize(mesh.faces.size(), mesh.faceMaterials.back());

    // Inline materials and references are appended in file order, because the face indices number
    // both kinds in one sequence.
    for (const DataObject& child : object.children) {
      if (child.reference) {
        const auto found = m_namedMaterials.find(child.name);
        if (found == m_namedMaterials.end()) in.fail("refers to material '" + platform::escapedText(child.name) + "', which the file lacks");
        // The material is read anew at each reference, so every mesh gets its own copy.
        mesh.materials.push_back(readMaterial(*found->second, m_file));
      } else if (child.type == "Material") {
        mesh.materials.push_back(readMaterial(child, m_file));
      }
    }
    if (mesh.materials.size() != materialCount)
      in.fail("declares " + std::to_string(materialCount) + " materials but holds " +
              std::to_string(mesh.materials.size()));
  }

  // Only checks the weights against the mesh; nothing is kept from them.
  void checkSkinWeights(const DataObject& object, uint32_t vertexCount) {
    ValueReader in(object, m_file);
    in.text("the bone name");
    // Two values per weight cover the vertex indices, which come first, and the weights after
    // them. Only the indices are read below.
    const uint32_t count = in.count("the weight count", 2);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t index = in.integer("a weighted vertex");
      if (index >= vertexCount)
        in.fail("weights vertex " + std::to_string(index) + " but the mesh has " + std::to_string(vertexCount));
    }
  }

  // Vertices keep the file's order, each with the normal of the first corner
  // that uses it; a corner pairing a vertex with another normal gets a copy
  // appended after them.
  void append(const RawMesh& raw, const glm::mat4& transform) {
    // Taken before the insert, so it is the position of this mesh's first material: with 3 already
    // merged, the mesh's material 1 becomes 4.
    const uint32_t materialBase = static_cast<uint32_t>(m_mesh.materials.size());
    m_mesh.materials.insert(m_mesh.materials.end(), raw.materials.begin(), raw.materials.end());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    // Doubling x turns the normal (1, 1, 0) into (0.5, 1, 0), where the plain matrix would give
    // (2, 1, 0). Cutting to 3 x 3 drops the translation, which must not affect directions.
    const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Cannot clash with a real index: an index is below a count that itself fits in 32 bits, so it
    // is at most 0xFFFFFFFE.
    constexpr uint32_t kNoNormal = 0xFFFFFFFF;
    const auto normalAt = [&](size_t f, size_t k) { return raw.normals.empty() ? kNoNormal : raw.normalFaces[f][k]; };

    // The normal each vertex will carry in its original slot. A vertex that no face uses keeps
    // kNoNormal.
    std::vector<uint32_t> firstNormal(raw.positions.size(), kNoNormal);
    for (size_t f = 0; f < raw.faces.size(); ++f)
      for (size_t k = 0; k < raw.faces[f].size(); ++k)
        if (firstNormal[raw.faces[f][k]] == kNoNormal) firstNormal[raw.faces[f][k]] = normalAt(f, k);

    // Taken before any vertex of this mesh is added, so file vertex v lands at base + v.
    const uint32_t base = static_cast<uint32_t>(m_mesh.vertices.size());
    // Appends one vertex. Without a normal or texture coordinates, the XVertex defaults stay in
    // place.
    const auto makeVertex = [&](uint32_t v, uint32_t n) {
      XVertex vertex;
      vertex.position = glm::vec3(transform * glm::vec4(raw.positions[v], 1.0f));
      if (n != kNoNormal) vertex.normal = normalOf(raw, normalTransform, n);
      if (!raw.uvs.empty()) vertex.uv = raw.uvs[v];
      m_mesh.vertices.push_back(vertex);
    };
    // Unused vertices are emitted too, since leaving one out would shift the ones after it away
    // from base + v.
    for (uint32_t v = 0; v < raw.positions.size(); ++v) makeVertex(v, firstNormal[v]);

    // Keyed by vertex and normal, so corners of this mesh that share a pair share one copy.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> copies;
    const auto vertexFor = [&](uint32_t v, uint32_t n) {
      if (n == firstNormal[v]) return base + v;
      // The current size is the index the copy gets when makeVertex appends it just below. In a
      // first mesh of 8 vertices, vertex 2 paired with a second normal becomes 8, and later
      // corners with that pair find 8 again.
      const auto [slot, fresh] = copies.try_emplace({v, n}, static_cast<uint32_t>(m_mesh.vertices.size()));
      if (fresh) makeVertex(v, n);
      return slot->second;
    };

    for (size_t f = 0; f < raw.faces.size(); ++f) {
      const auto& face = raw.faces[f];
      const auto corner = [&](size_t k) {
        return vertexFor(face[k], normalAt(f, k));
      };
      // Corners a, b, c, d become the triangles (a, b, c) and (a, c, d): n corners give n - 2
      // triangles, all starting at the first corner and keeping the face's winding.
      const uint32_t first = corner(0);
      uint32_t previous = corner(1);
      for (size_t k = 2; k < face.size(); ++k) {
        const uint32_t current = corner(k);
        m_mesh.indices.insert(m_mesh.indices.end(), {first, previous, current});
        // Added once per triangle and not once per file face, so this list keeps one entry for
        // every three indices.
        m_mesh.faceMaterials.push_back(materialBase + raw.faceMaterials[f]);
        previous = current;
      }
    }
  }

  static glm::vec3 normalOf(const RawMesh& raw, const glm::mat3& transform, uint32_t index) {
    const glm::vec3 n = transform * raw.normals[index];
    const float length = glm::length(n);
    // A zero normal is returned as it is, since dividing by its length would give NaN.
    return length > 0.0f ? n / length : n;
  }

  std::string_view m_file;
  // Points into the caller's object list and owns nothing.
  std::map<std::string, const DataObject*> m_namedMaterials;
  XMesh m_mesh;
};

// Tokens view into `bytes`, or into `inflated` for compressed files.
std::vector<Token> tokenize(std::span<const std::byte> bytes, std::string_view name, std::vector<std::byte>& inflated) {
  const std::string file(name);
  if (bytes.size() < 16) throw XFileError(file + ": too short for a \".x\" header");
  // The header is four fields of four characters, such as "xof 0302txt 0032": signature, version,
  // format and float size.
  const std::string header(reinterpret_cast<const char*>(bytes.data()), 16);
  if (header.compare(0, 4, "xof ") != 0) throw XFileError(file + ": not a \".x\" file (no \"xof \" signature)");
  if (header.compare(4, 4, "0302") != 0 && header.compare(4, 4, "0303") != 0)
    throw XFileError(file + ": unsupported version \"" + platform::escapedText(header.substr(4, 4)) + "\"");
  const std::string format = header.substr(8, 4);
  const std::string floatSize = header.substr(12, 4);
  if (floatSize != "0032" && floatSize != "0064")
    throw XFileError(file + ": unsupported float size \"" + platform::escapedText(floatSize) + "\"");
  // Passed on to the binary tokenizer only; text files must still declare a valid size.
  const int floatBits = floatSize == "0032" ? 32 : 64;

  std::span<const std::byte> body = bytes.subspan(16);
  if (format == "tzip" || format == "bzip") {
    // Stored in the caller's buffer because the returned tokens view into it; a local buffer would
    // leave them dangling.
    inflated = xfile::inflateMsZip(body, name);
    body = inflated;
  } else if (format != "txt " && format != "bin ") {
    throw XFileError(file + ": unknown format \"" + platform::escapedText(format) + "\"");
  }
  // Once inflated, "tzip" is read as plain text and "bzip" as plain binary.
  if (format == "txt " || format == "tzip")
    return xfile::tokenizeText({reinterpret_cast<const char*>(body.data()), body.size()}, name);
  return xfile::tokenizeBinary(body, floatBits, name);
}

} // namespace

XMesh parseXFile(std::span<const std::byte> bytes, std::string_view name) {
  // Declared first so that it is destroyed last: the tokens may view into it, the objects hold
  // copies of those tokens, and the builder points into the objects.
  std::vector<std::byte> inflated;
  const std::vector<Token> tokens = tokenize(bytes, name, inflated);
  const std::vector<DataObject> objects = ObjectParser(tokens, name).parseFile();
  MeshBuilder builder(objects, name);
  // Top-level meshes and frames start from the identity, so a mesh outside any frame keeps its
  // file coordinates.
  for (const DataObject& object : objects) builder.visit(object, glm::mat4(1.0f));
  XMesh mesh = builder.take();
  // A file with nothing but frames or materials gets through the parser and is refused here.
  if (mesh.faceCount() == 0) throw XFileError(std::string(name) + ": holds no mesh faces");
  return mesh;
}

} // namespace nibbla_platform
