/*
 * Checks the triangle lists and batches that a model builds from its meshes' strip and fan
 * commands. Each test makes its file in memory, creates a model, calls computePose and then
 * buildVertices, and reads the batches, vertices and indices. Skin and detail settings show in
 * those lists after the next buildVertices, so the tests rebuild after changing one. The test
 * model stores each vertex's number as its s coordinate, which lets a built corner be traced back
 * to its source vertex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "nibbla/engine/mdl_model.h"
#include "tests/nibbla/engine/mdl_test_model.h"

namespace {

using Triangle = std::array<int, 3>;

// The vertex numbers of the triangles `model` built for one batch (each
// vertex's s coordinate is its number in the test model).
std::vector<Triangle> trianglesOf(const nibbla::MdlModel& model, const nibbla::MdlBatch& batch) {
  // Indices count from the batch's first vertex, not from the start of the vertex list, so
  // firstVertex is added before the lookup.
  std::vector<Triangle> out;
  const auto& vs = model.vertices();
  const auto& is = model.indices();
  for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
    Triangle triangle;
    for (int k = 0; k < 3; ++k) {
      const uint32_t index = is[size_t(i + k)];
      // EXPECT is used since gtest's ASSERT macros need a function that returns void.
      EXPECT_LT(index, uint32_t(batch.vertexCount)) << "an index stays inside its batch's vertices";
      triangle[size_t(k)] = int(vs[size_t(batch.firstVertex) + index].s);
    }
    out.push_back(triangle);
  }
  return out;
}

struct CommandCase {
  const char* name;
  bool fan;
  std::vector<int> vertices;
  // In the order the model emits them, corners included: the comparison fails if triangles are
  // reordered or a winding flips.
  std::vector<Triangle> expected;
};

TEST(MdlTriangles, StripsAndFansUnrollInTheirOrder) {
  // A strip emits its even triangles first, as (i+2, i+1, i), then the odd ones as (i+2, i, i+1),
  // which keeps the winding the same. Five vertices give i = 0 and 2, then i = 1: (2,1,0),
  // (4,3,2), (3,1,2). A fan emits (i+2, i+1, first), so 7 6 5 4 3 starts with (5,6,7).
  const CommandCase cases[] = {
      {"StripOfThree", false, {0, 1, 2}, {{2, 1, 0}}},
      {"StripOfFive", false, {0, 1, 2, 3, 4}, {{2, 1, 0}, {4, 3, 2}, {3, 1, 2}}},
      {"StripOfSix", false, {0, 1, 2, 3, 4, 5}, {{2, 1, 0}, {4, 3, 2}, {3, 1, 2}, {5, 3, 4}}},
      {"StripOfSeven", false, {7, 6, 5, 4, 3, 2, 1}, {{5, 6, 7}, {3, 4, 5}, {1, 2, 3}, {4, 6, 5}, {2, 4, 3}}},
      {"FanOfThree", true, {3, 4, 5}, {{5, 4, 3}}},
      {"FanOfFive", true, {7, 6, 5, 4, 3}, {{5, 6, 7}, {4, 5, 7}, {3, 4, 7}}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    nibbla::MdlData data = mdl_test::tinyModel();
    nibbla::MdlMesh& mesh = data.bodyParts[0].models[0].meshes[0];
    mesh.commands.assign(1, {});
    mesh.commands[0].fan = c.fan;
    for (int v : c.vertices) mesh.commands[0].vertices.push_back({uint16_t(v), 0, int16_t(v), 0});
    // A strip or fan of n vertices makes n - 2 triangles.
    mesh.numTriangles = int(c.vertices.size()) - 2;
    const nibbla::MdlFile file{"tiny.mdl", data};
    nibbla::MdlModel model;
    model.create(file, {0, 0, 0});
    model.computePose();
    model.buildVertices();
    ASSERT_FALSE(model.batches().empty());
    EXPECT_EQ(trianglesOf(model, model.batches()[0]), c.expected);
    std::vector<int> distinct = c.vertices;
    // std::unique drops only neighbouring repeats, so the numbers must be sorted first.
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(model.batches()[0].vertexCount, std::unique(distinct.begin(), distinct.end()) - distinct.begin())
        << "a corner shared by several triangles is one vertex";
  }
}

TEST(MdlTriangles, ChromeIsSkippedAndTgaSkinsAreCutOuts) {
  const nibbla::MdlFile file{"tiny.mdl", mdl_test::tinyModel()};
  nibbla::MdlModel model;
  model.create(file, {0, 0, 0});
  model.computePose();
  model.buildVertices();
  ASSERT_EQ(model.batches().size(), 2u) << "the chrome mesh draws nothing";
  EXPECT_EQ(model.batches()[0].texture, 0);
  EXPECT_FALSE(model.batches()[0].cutout);
  EXPECT_EQ(model.batches()[1].texture, 1);
  EXPECT_TRUE(model.batches()[1].cutout) << "cut.tga";
  // The strip's 4 and the fan's 3; the chrome mesh's single triangle is not counted.
  EXPECT_EQ(model.triangleCount(), 7);

  // A skin change leaves the bones alone, so the vertices are rebuilt without a new pose. Batch 0
  // is still the strip, whose skin 0 now resolves to texture 1.
  model.setSkin(1); // the second family swaps the two skins
  model.buildVertices();
  EXPECT_EQ(model.batches()[0].texture, 1);
  model.setSkin(5); // no such family: the first one
  model.buildVertices();
  EXPECT_EQ(model.batches()[0].texture, 0);
}

TEST(MdlTriangles, FarDetailDrawsThePartsFarStandIn) {
  nibbla::MdlData data = mdl_test::tinyModel();
  nibbla::MdlSubModel far = data.bodyParts[0].models[0];
  far.name = std::string(nibbla::kMdlFarModelName);
  far.meshes.resize(1); // the strip alone: 4 triangles instead of 7
  // Added as the second model of the part, so index 0 remains the full one.
  data.bodyParts[0].models.push_back(far);
  const nibbla::MdlFile file{"tiny.mdl", data};
  nibbla::MdlModel model;
  model.create(file, {0, 0, 0});
  model.computePose();
  model.buildVertices();
  EXPECT_EQ(model.triangleCount(), 7) << "body 0 is the full model";
  model.setFarDetail(true);
  model.buildVertices();
  EXPECT_EQ(model.triangleCount(), 4);
  model.setFarDetail(false);
  model.buildVertices();
  EXPECT_EQ(model.triangleCount(), 7);

  data.bodyParts[0].models.pop_back(); // a part without a stand-in keeps its model
  const nibbla::MdlFile plain{"plain.mdl", data};
  // The same model object is created again from another file, and far detail is then switched on
  // for it.
  model.create(plain, {0, 0, 0});
  model.setFarDetail(true);
  model.computePose();
  model.buildVertices();
  EXPECT_EQ(model.triangleCount(), 7);
}

TEST(MdlTriangles, VerticesAreCarriedByTheirBonesToTheFramePosition) {
  const nibbla::MdlFile file{"tiny.mdl", mdl_test::tinyModel()};
  nibbla::MdlModel model;
  model.create(file, {100, 0, 50});
  model.computePose();
  model.buildVertices();
  // Strip vertex 4 sits on the arm (10 along x) at 4 along x.
  const nibbla::MdlVertex& v = model.vertices()[3]; // first triangle (2, 1, 0), then (4, 3, 2)
  EXPECT_FLOAT_EQ(v.s, 4);
  // Frame position 100, plus the arm's 10, plus the vertex's own 4. The arm is not turned at the
  // start of "idle", so the lengths simply add up along x.
  EXPECT_NEAR(v.position.x, 114, 1e-4f);
  EXPECT_NEAR(v.position.z, 50, 1e-4f);
  EXPECT_EQ(v.colour, 0xFFFFFFFFu) << "unlit models draw white";
}

} // namespace
