/*
 * Checks the reading of .x mesh files from their bytes through to the finished mesh. Meshes built
 * in memory are written in five encodings and must parse back to exactly the same values.
 * Handwritten text files cover frame transforms, materials, polygon splitting and normals, and a
 * table of damaged files checks that each error names the file and the problem. The final test
 * goes below the parser and counts the memory allocations made while binary tokens are read.
 */
#include "platform/nibbla/x_file.h"

#include <gtest/gtest.h>

#include "content/common/x_file_writer.h"
#include "platform/nibbla/x_file_mesh_ops.h"
#include "platform/nibbla/x_file_tokens.h"
#include "tests/support/allocation_count.h"

namespace nibbla_platform {
namespace {

// The parser gets a view of the string's bytes, which stays valid for the whole call; the mesh
// comes back by value.
XMesh parse(const std::string& text) { return parseXFile(std::as_bytes(std::span(text)), "test.x"); }

// A grid of quads (two triangles each) alternating between two materials;
// large grids span several compressed blocks.
XMesh grid(int size) {
  // Makes (size + 1) squared vertices. At size 90 that is 8281 vertices of eight floats, about 265
  // KB in binary, far more than the 32 KB that one MSZIP block can hold. Values such as x / 3.0f
  // have no short decimal form, so the text encoding has to write enough digits to give back the
  // same float.
  XMesh mesh;
  for (int y = 0; y <= size; ++y)
    for (int x = 0; x <= size; ++x)
      mesh.vertices.push_back({{x * 0.5f, y * 0.25f, -1.0f / (1 + x + y)}, {0, 0, -1}, {x / 3.0f, y / 7.0f}});
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Corners a and b lie on one row, c and d on the next. The two triangles share the edge
      // between b and c.
      const uint32_t a = y * (size + 1) + x, b = a + 1, c = a + size + 1, d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
      // One material entry per triangle, so the square's entry goes in twice.
      mesh.faceMaterials.insert(mesh.faceMaterials.end(), 2, (x + y) % 2);
    }
  // The second material has no texture and leaves two colours at their defaults, so absent parts
  // are compared too.
  mesh.materials = {XMaterial{{1.0f, 0.5f, 0.25f, 1.0f}, 8.0f, {0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.5f}, "../textures/wall.jpg"},
                    XMaterial{{0.2f, 0.4f, 0.6f, 0.5f}, 0.0f, {}, {}, ""}};
  return mesh;
}

// Compares floats exactly, without a tolerance, since no encoding may lose precision. Sizes are
// asserted first because the loops index both meshes by the first one's length. Subsets are not
// compared.
void expectSameMesh(const XMesh& a, const XMesh& b) {
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    EXPECT_EQ(a.vertices[i].position, b.vertices[i].position) << "vertex " << i;
    EXPECT_EQ(a.vertices[i].normal, b.vertices[i].normal) << "vertex " << i;
    EXPECT_EQ(a.vertices[i].uv, b.vertices[i].uv) << "vertex " << i;
  }
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(a.faceMaterials, b.faceMaterials);
  ASSERT_EQ(a.materials.size(), b.materials.size());
  for (size_t i = 0; i < a.materials.size(); ++i) {
    EXPECT_EQ(a.materials[i].diffuse, b.materials[i].diffuse);
    EXPECT_EQ(a.materials[i].power, b.materials[i].power);
    EXPECT_EQ(a.materials[i].specular, b.materials[i].specular);
    EXPECT_EQ(a.materials[i].emissive, b.materials[i].emissive);
    EXPECT_EQ(a.materials[i].textureFile, b.materials[i].textureFile);
  }
}

TEST(XFile, EveryEncodingReadsTheSameMesh) {
  // Size 1 is the smallest grid, and 90 is large enough to need several compressed blocks, so the
  // step from one block to the next is covered.
  for (int size : {1, 90}) {
    const XMesh original = grid(size);
    for (XEncoding encoding : {XEncoding::Text, XEncoding::Binary32, XEncoding::Binary64, XEncoding::TextMsZip,
                               XEncoding::BinaryMsZip}) {
      SCOPED_TRACE("grid " + std::to_string(size) + ", encoding " + std::to_string(static_cast<int>(encoding)));
      expectSameMesh(parse(writeXFile(original, encoding)), original);
    }
  }
}

TEST(XFile, FrameTransformsAreMultipliedDownTheTree) {
  // The outer frame moves by (10, 0, 0); the inner one scales by 2 first.
  // The templates are written as other exporters write them, restrictions
  // ("[...]", "[Material <guid>]") included.
  const XMesh mesh = parse(R"(xof 0302txt 0032
template Unused { <11111111-2222-3333-4444-555555555555> DWORD x; array FLOAT y[x]; }
template Frame { <3d82ab46-62da-11cf-ab39-0020af71e433> [...] }
template MeshMaterialList { <f6f23f42-7686-11cf-8f52-0040333594a3> DWORD n; [Material <3d82ab4d-62da-11cf-ab39-0020af71e433>] }
Header { 1; 0; 1; }
Frame Outer {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
  Frame Inner {
    FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }
    Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }
  }
  AnimationSet Unknown { Animation { { Inner } AnimationKey { 0; 0; } } }
}
Mesh Loose { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }
)");
  ASSERT_EQ(mesh.vertices.size(), 6u);
  // The inner scale comes first and the outer move second: (1, 0, 0) becomes (2, 0, 0) and then
  // (12, 0, 0). In the opposite order it would be (22, 0, 0).
  EXPECT_EQ(mesh.vertices[0].position, glm::vec3(12, 0, 0));
  EXPECT_EQ(mesh.vertices[1].position, glm::vec3(10, 2, 0));
  EXPECT_EQ(mesh.vertices[2].position, glm::vec3(10, 0, 2));
  // The mesh outside the frames keeps its own coordinates, so no transform may remain in force
  // once a frame has closed.
  EXPECT_EQ(mesh.vertices[3].position, glm::vec3(1, 0, 0));
  // Each mesh numbers its vertices from 0, so the second mesh's indices have to move up by the 3
  // vertices already present.
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.materials.size(), 2u); // each mesh without a list gets a default material
}

TEST(XFile, MaterialsFormSubsetsAndPolygonsBecomeFans) {
  XMesh mesh = parse(R"(xof 0303txt 0032
Material Shared { 0.1;0.2;0.3;1.0;; 5.0; 1;1;1;; 0;0;0;; TextureFilename { "..\\Textures\\\\Brick.JPG"; } }
Mesh {
  5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;0;0;;
  3; 4;0,1,2,3;, 3;1,4,2;, 3;0,2,3;;
  MeshNormals { 2; 0;0;-1;, 0;0;1;; 3; 4;0,0,0,0;, 3;1,1,1;, 3;0,0,0;; }
  MeshMaterialList { 2; 2; 1, 0;
    { Shared }
    Material Own { 1;0;0;0.5;; 0; 0;0;0;; 0.5;0.5;0.5;; }
  }
}
)");
  // Face 0 (a quad) splits into two triangles; face 2 takes the last listed material.
  EXPECT_EQ(mesh.faceMaterials, (std::vector<uint32_t>{1, 1, 0, 0}));
  ASSERT_EQ(mesh.materials.size(), 2u);
  // The stored name has its letters lowered and each run of backslashes turned into one forward
  // slash.
  EXPECT_EQ(mesh.materials[0].textureFile, "../textures/brick.jpg"); // file order, references included
  EXPECT_EQ(mesh.materials[0].power, 5.0f);
  EXPECT_EQ(mesh.materials[1].diffuse, glm::vec4(1, 0, 0, 0.5f));
  // Vertex 1 and 2 are used with two different normals, so they are split.
  EXPECT_EQ(mesh.vertices.size(), 7u);
  // The quad gives two triangles and the other two faces one each: 4 * 3 = 12 indices.
  EXPECT_EQ(mesh.indices.size(), 12u);

  // Reorders the faces so that those sharing a material are adjacent, then describes each group as
  // a subset. Materials 1, 1, 0, 0 become 0, 0, 1, 1, so the second subset starts at face 2.
  // Subsets have to be read after this call.
  optimizeByAttribute(mesh);
  EXPECT_EQ(mesh.faceMaterials, (std::vector<uint32_t>{0, 0, 1, 1}));
  ASSERT_EQ(mesh.subsets.size(), 2u);
  EXPECT_EQ(mesh.subsets[0].material, 0u);
  EXPECT_EQ(mesh.subsets[1].faceStart, 2u);
  EXPECT_EQ(mesh.subsets[1].faceCount, 2u);
}

TEST(XFile, ComputedNormalsFaceTheViewerOfClockwiseFaces) {
  // Seen from negative z with y up, the corners run clockwise. The cross product of the edges (0,
  // 1, 0) and (1, 0, 0) is (0, 0, -1), which points back at that viewer; the opposite winding
  // would flip it.
  XMesh mesh = parse("xof 0303txt 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }");
  computeNormals(mesh);
  for (const XVertex& v : mesh.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

// Overwrites bytes in place and keeps the length, so offsets further along remain valid. The
// string is a copy, so one good file can feed many cases.
std::string corrupt(std::string bytes, size_t at, const std::string& with) { return bytes.replace(at, with.size(), with); }

TEST(XFile, DamagedFilesNameTheProblem) {
  // The body of a mesh without its closing brace, so that a case can append a child object before
  // closing it, or leave it open.
  const std::string triangle = " 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;";
  const std::string binary = writeXFile(grid(2), XEncoding::Binary32);
  const std::string zipped = writeXFile(grid(2), XEncoding::BinaryMsZip);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // The binary offsets follow the layout: after the 16-byte header, 10 + 10 + 2 + 10 more bytes
  // lead to the position list, which has a 2-byte token and a 4-byte count. Adding 12 therefore
  // leaves 6 bytes of data for 9 * 3 = 27 floats, and adding 2 lands on the count itself. In a
  // compressed file the unpacked size is at 16, the first block's "CK" mark at 24 and its packed
  // data from 26. Strings containing zero bytes need an explicit length or they would end early.
  const Case cases[] = {
      {"TooShort", "xof 0303", "too short"},
      {"NoSignature", "abc 0303txt 0032 Mesh {}", "no \"xof \" signature"},
      {"UnknownFormat", "xof 0303abc 0032 ", "unknown format"},
      {"UnknownFloatSize", "xof 0303txt 0016 ", "float size"},
      {"NoFaces", "xof 0303txt 0032 Header { 1; 0; 1; }", "holds no mesh faces"},
      {"FaceIndexOutOfRange", "xof 0303txt 0032 Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,9;; }",
       "face 0 uses index 9 but there are 3 vertices"},
      {"VertexCountBeyondData", "xof 0303txt 0032 Mesh { 100; 0;0;0;; }", "vertex count is 100"},
      {"FaceCountBeyondData", "xof 0303txt 0032 Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 4000000000; 3;0,1,2;; }",
       "face count is 4000000000"},
      {"TwoCornerFace", "xof 0303txt 0032 Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;; }", "face 0 has 2 corners"},
      {"NegativeIndex", "xof 0303txt 0032 Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,-1,2;; }", "not a whole number"},
      {"SkinWeightOutOfRange",
       "xof 0303txt 0032 Mesh {" + triangle + " SkinWeights { \"bone\"; 2; 0, 7; 0.5, 0.5; } }",
       "weights vertex 7 but the mesh has 3"},
      {"MaterialIndexOutOfRange",
       "xof 0303txt 0032 Mesh {" + triangle + " MeshMaterialList { 1; 1; 2; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }",
       "uses material 2 but the list has 1"},
      {"MaterialCountMismatch",
       "xof 0303txt 0032 Mesh {" + triangle + " MeshMaterialList { 2; 1; 0; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }",
       "declares 2 materials but holds 1"},
      {"MissingMaterialReference", "xof 0303txt 0032 Mesh {" + triangle + " MeshMaterialList { 1; 1; 0; { Gone } } }",
       "refers to material 'Gone'"},
      {"ShortMaterial", "xof 0303txt 0032 Mesh {" + triangle + " MeshMaterialList { 1; 1; 0; Material { 1;1; } } }",
       "ends before the face colour"},
      {"NormalFacesMismatch",
       "xof 0303txt 0032 Mesh {" + triangle + " MeshNormals { 1; 0;0;1;; 1; 4;0,0,0,0;; } }",
       "normal face 0 has 4 corners"},
      {"TextureCoordinateCount", "xof 0303txt 0032 Mesh {" + triangle + " MeshTextureCoords { 1; 0;0;; } }",
       "has 1 coordinates for 3 vertices"},
      {"UnclosedObject", "xof 0303txt 0032 Mesh {" + triangle, "file ends inside Mesh"},
      {"UnclosedString", "xof 0303txt 0032 Mesh { \"abc", "string opened on line 1 is never closed"},
      {"BadNumber", "xof 0303txt 0032 Mesh { 1.2.3; }", "bad number '1.2.3'"},
      {"StrayCharacter", "xof 0303txt 0032 Mesh { 3 @ }", "unexpected character code 64"},
      {"DeepNesting", "xof 0303txt 0032 " + [] {
         std::string s;
         // A hundred open frames go well past the limit of 64, and none is closed, so the depth
         // check has to answer before the end of the file does.
         for (int i = 0; i < 100; ++i) s += "Frame { ";
         return s;
       }(),
       "nest deeper than 64"},
      {"BinaryEndsInAName", binary.substr(0, 20), "binary data ends inside a name"},
      {"BinaryEndsInAFloatList", binary.substr(0, 16 + 10 + 10 + 2 + 10 + 12), "counts 27 items but only 6 bytes remain"},
      {"BinaryCountBeyondData", corrupt(binary, 16 + 10 + 10 + 2 + 10 + 2, "\xff\xff\xff\x0f"), "counts"},
      {"BinaryUnknownToken", corrupt(binary, 16, std::string("\x63\x00", 2)), "unknown binary token 99"},
      {"ZipWithoutSignature", corrupt(zipped, 24, "XX"), "lacks its \"CK\" signature"},
      {"ZipTruncated", zipped.substr(0, zipped.size() - 10), "declares"},
      {"ZipDeclaresOtherSize", corrupt(zipped, 16, std::string("\x10\x00\x00\x00", 4)), "beyond its declared 16 bytes"},
      {"ZipGarbage", corrupt(zipped, 26, std::string(12, '\xAA')), "does not inflate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseXFile(std::as_bytes(std::span(c.bytes)), "xfiles/bad.x");
      ADD_FAILURE() << "no error";
    } catch (const XFileError& e) {
      const std::string message = e.what();
      // rfind with start position 0 can match only at the very beginning, so this checks that the
      // message opens with the file name.
      EXPECT_EQ(message.rfind("xfiles/bad.x: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

} // namespace
} // namespace nibbla_platform

namespace nibbla_platform {
namespace {

// Separators first fill the token list's first reservation exactly; each
// short number list after them then needs room. A list reserving exactly its
// own space made every one of them copy the whole list (a 400 KB file took
// 99 s); geometric growth needs a handful of reallocations.
TEST(XFileTokens, ManyShortListsAfterAFullTokenListGrowItGeometrically) {
  // The body comes to 5000 * 2 + 1000 * 10 = 20000 bytes. The five-to-one ratio belongs to the
  // setup: the separators have to match the tokenizer's first reservation, so a change to either
  // side calls for the other to follow.
  constexpr uint32_t kLists = 1000, kSeparators = 5 * kLists;
  std::vector<std::byte> body;
  // Writes the low byte first, as the binary format expects; put32 builds on it by sending the low
  // half before the high half.
  auto put16 = [&](uint16_t v) {
    body.push_back(std::byte(v & 0xFF));
    body.push_back(std::byte(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    put16(uint16_t(v & 0xFFFF));
    put16(uint16_t(v >> 16));
  };
  for (uint32_t i = 0; i < kSeparators; ++i) put16(20); // ';'
  for (uint32_t i = 0; i < kLists; ++i) {
    put16(6); // integer list
    // A list of one number, so nearly every number read has to ask the token list for room
    // separately.
    put32(1);
    put32(i);
  }
  std::vector<xfile::Token> tokens;
  size_t allocations = 0;
  {
    // The block limits the counting to the tokenizer: the count is read before it closes, and the
    // test's own checks, which may allocate, come afterwards. The tokens are declared outside so
    // that they outlive it.
    const test_support::AllocationCount count;
    tokens = xfile::tokenizeBinary(body, 32, "lists.x");
    allocations = count.count();
  }
  // A separator makes one token and a one-number list makes one, giving 6000; the last token must
  // carry the last number, 999.
  ASSERT_EQ(tokens.size(), kSeparators + kLists);
  EXPECT_EQ(tokens.back().number, kLists - 1);
  // Growth by a constant factor from 5000 to 6000 tokens takes a few allocations, while growing
  // once per list would take about 1000. The bound of 20 separates the two without fixing the
  // exact factor.
  EXPECT_LT(allocations, 20u);
}

} // namespace
} // namespace nibbla_platform
