#pragma once
// The mesh helpers the engine applies after loading, in place.
#include <glm/mat4x4.hpp>

#include "platform/nibbla/x_file.h"

namespace nibbla_platform {

// Sorts faces by material (stable, so each material keeps its face order) and
// rebuilds the subset table: one subset per material that has faces.
void optimizeByAttribute(XMesh& mesh);

// Vertex normal = normalised sum of the unit normals of the faces that use it
// (clockwise front faces, left-handed). A vertex no face uses keeps (0, 0, 0).
void computeNormals(XMesh& mesh);

// Multiplies every vertex position by `transform` (column vectors).
void transformPositions(XMesh& mesh, const glm::mat4& transform);

} // namespace nibbla_platform
