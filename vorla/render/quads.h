#pragma once
// Quads: the textured rectangles every picture on screen is drawn with,
// their placement, texture coordinates and fades, the tile rectangles of the
// board sheet and the whole-degree rotation table.
#include "vorla/render/render_layer.h"

namespace vorla {

void SetTileRect(TileRectTable& rects, int index, int column, int row);
// Cuts the board sheet: rows 1..6 give tiles 7..48, row 7 the empty-cell
// tile (0), index -1 and tiles 49..55; 56 is the top-left tile less one pixel.
void FillTileRects(TileRectTable& rects);
void BuildQuad(float x, float y, float width, float height, float alpha, Quad& quad);
void PlaceQuad(float x, float y, float width, float height, float angle, Quad& quad, float scale);
void SetQuadUV(float u, float v, float du, float dv, Quad& quad);
void DrawQuad(RenderLayer& layer, const Quad& quad);
float FadeQuadTowards(float fromAlpha, float toAlpha, float t, Quad& quad);
// Rows 0 and 1 of the rotation table at whole degrees -1600..500 (angles
// outside are brought in by whole turns).
float TrigCos(int degrees);
float TrigSin(int degrees);

} // namespace vorla
