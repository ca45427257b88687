/*
 * Supplies the drawing steps the menu pictures are built from, working pixel by pixel through the
 * canvas's blend or with its rounded boxes and text. The backdrop replaces the whole canvas, so it
 * has to come first, with the vignette next and panels, pictures and text on top. For the backdrop
 * a maze is carved as a grid of walls from a seed, then each pixel is shaded by its cell and that
 * cell's neighbours. Text is split into lines first and drawn line by line, and the position below
 * the last line goes back to the caller.
 */
#include "content/nibbla/menus/menu_canvas.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/common/random.h"

namespace menus {

using content::Rgba;

// The target takes the colour's own alpha, so only the brightness changes: with t 0.25 a channel
// of 0.20 becomes 0.40.
Rgba lighter(Rgba c, float t) { return content::mix(c, {1, 1, 1, c.a}, t); }
Rgba darker(Rgba c, float t) { return content::mix(c, {0, 0, 0, c.a}, t); }

void drawImage(content::Canvas& canvas, const platform::Image& image, int x, int y, float opacity) {
  for (int sy = 0; sy < image.height; ++sy)
    for (int sx = 0; sx < image.width; ++sx) {
      const uint8_t* p = image.at(sx, sy);
      // Fully clear pixels add nothing, whatever colour they hold. For the rest, alpha times
      // `opacity` is the blend strength: 128 at opacity 0.5 gives about 0.25.
      if (p[3] == 0) continue;
      canvas.blend(x + sx, y + sy, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, p[3] / 255.0f * opacity);
    }
}

platform::Image resized(const platform::Image& image, int w, int h) {
  platform::Image out;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  const float sx = static_cast<float>(image.width) / w, sy = static_cast<float>(image.height) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Target pixels take neighbouring source ranges that meet without gaps. Shrinking 64 to 46
      // gives a step of 1.39, so x 1 covers column 1 and x 2 covers columns 2 and 3. The max keeps
      // at least one column when the step is below 1.
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
      float sum[4] = {0, 0, 0, 0};
      int count = 0;
      for (int v = y0; v < std::min(y1, image.height); ++v)
        for (int u = x0; u < std::min(x1, image.width); ++u, ++count) {
          const uint8_t* p = image.at(u, v);
          const float a = p[3] / 255.0f;
          // Weighting by alpha keeps the hidden colour of clear pixels from tinting the edges. An
          // opaque 200 averaged with a clear pixel stays 200, with alpha 128.
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += a;
        }
      uint8_t* q = out.at(x, y);
      // With no visible source pixel the colour stays at the zeros set above, which also avoids
      // dividing by zero.
      if (sum[3] > 0)
        for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(std::lround(sum[c] / sum[3]));
      q[3] = static_cast<uint8_t>(std::lround(255.0f * sum[3] / std::max(1, count)));
    }
  return out;
}

// Fills lines greedily. Runs of spaces and line breaks in the text count as one gap, and empty
// text gives no lines.
std::vector<std::string> wrapWords(const std::string& text, int pixelSize, int maxWidth) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    // The check for an empty line lets a word wider than `maxWidth` stand alone and unbroken, and
    // prevents an empty line before it.
    if (!line.empty() && content::Canvas::textWidth(content::boldFont(), pixelSize, candidate) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

float paragraph(content::Canvas& canvas, const std::string& text, const TextStyle& style, float left, float top,
                int maxWidth) {
  for (const std::string& line : wrapWords(text, style.size, maxWidth)) {
    canvas.textLeft(content::boldFont(), style.size, line, left, top, style.top, style.bottom);
    top += style.size * style.lineHeight;
  }
  return top;
}

void keyCap(content::Canvas& canvas, const std::string& label, float x, float y, float w, float h, int labelSize) {
  canvas.shadow(x + w / 2, y + h * 0.62f, std::max(w, h) * 0.62f, 0.5f);
  canvas.roundedRect(x, y, x + w, y + h, 7, {0.80f, 0.83f, 0.92f}, {0.30f, 0.31f, 0.40f});
  // The face stops 6 pixels above the bottom but only 2 below the top, so the cap's lower edge
  // shows as its front.
  canvas.roundedRect(x + 3, y + 2, x + w - 3, y + h - 6, 5, {0.36f, 0.38f, 0.50f}, {0.20f, 0.21f, 0.30f});
  const float textTop = y + (h - 6) / 2 - labelSize * 0.56f;
  canvas.text(content::boldFont(), labelSize, label, x + w / 2, textTop, {1, 1, 1}, {0.80f, 0.88f, 1.0f});
}

void panel(content::Canvas& canvas, float x0, float y0, float x1, float y1, float darkness, Rgba rim) {
  // A 7 percent share of the rim colour tints the dark inside, so panels with different rims
  // differ slightly throughout.
  const Rgba inside = content::mix({0.02f, 0.02f, 0.06f}, {rim.r, rim.g, rim.b}, 0.07f);
  canvas.roundedRect(x0, y0, x1, y1, 12, {inside.r, inside.g, inside.b, darkness},
                     {inside.r * 0.6f, inside.g * 0.6f, inside.b * 0.6f, darkness});
  canvas.roundedRect(x0 + 6, y0 + 2, x1 - 6, y0 + 5, 2, {1, 1, 1, 0.10f}, {1, 1, 1, 0.0f});
  // The rim: a 2-pixel ring along the rounded outline, brighter at the top.
  const float radius = 12, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  for (int y = int(y0) - 2; y <= int(y1) + 2; ++y)
    for (int x = int(x0) - 2; x <= int(x1) + 2; ++x) {
      // qx and qy measure how far the pixel lies beyond the box shrunk by the radius, so their
      // length minus 12 is the distance to the rounded outline. Coverage is full up to 0.5 pixels
      // from it and gone at 1.5, which is why the loops reach 2 pixels outside.
      const float qx = std::max(std::abs(x + 0.5f - cx) - ((x1 - x0) / 2 - radius), 0.0f);
      const float qy = std::max(std::abs(y + 0.5f - cy) - ((y1 - y0) / 2 - radius), 0.0f);
      const float d = std::abs(std::sqrt(qx * qx + qy * qy) - radius);
      const float coverage = std::clamp(1.5f - d, 0.0f, 1.0f);
      if (coverage > 0) canvas.blend(x, y, content::mix(lighter(rim, 0.3f), darker(rim, 0.4f), (y - y0) / (y1 - y0)), coverage);
    }
}

namespace {

constexpr int kCell = 40;

// A maze on a grid where walls are whole cells, as the game's levels are:
// passages carved between odd cells by a depth-first walk, then a few walls
// knocked out so it has loops like a real level.
std::vector<std::vector<bool>> carveMaze(int columns, int rows, uint64_t seed) {
  // Both sizes must be odd, so that the odd cells reach up to the border and the border stays
  // wall.
  std::vector<std::vector<bool>> wall(rows, std::vector<bool>(columns, true));
  platform::Random random(seed);
  std::vector<std::pair<int, int>> stack{{1, 1}};
  wall[1][1] = false;
  while (!stack.empty()) {
    // Copied rather than referenced, because the push_back below may move the stack's storage.
    const auto [r, c] = stack.back();
    std::vector<std::pair<int, int>> next;
    for (auto [dr, dc] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
      const int nr = r + dr, nc = c + dc;
      // Only cells still walled qualify, so a cell is entered once and the walk ends when the
      // stack has emptied back through the start.
      if (nr > 0 && nc > 0 && nr < rows - 1 && nc < columns - 1 && wall[nr][nc]) next.push_back({nr, nc});
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    const auto [nr, nc] = next[random.below(static_cast<uint32_t>(next.size()))];
    // Opens the wall halfway between: going from (1, 1) to (1, 3) clears (1, 2).
    wall[(r + nr) / 2][(c + nc) / 2] = false;
    wall[nr][nc] = false;
    stack.push_back({nr, nc});
  }
  for (int r = 1; r < rows - 1; ++r)
    for (int c = 1; c < columns - 1; ++c)
      if (wall[r][c] && (r + c) % 2 == 1 && random.below(100) < 18) wall[r][c] = false;
  return wall;
}

} // namespace

void paintMazeBackdrop(content::Canvas& canvas, uint64_t seed, float light) {
  const int columns = canvas.width() / kCell + 2, rows = canvas.height() / kCell + 2;
  // Setting the lowest bit makes an even count odd, as carveMaze needs; 1024 by 768 gives 27 by 21
  // cells.
  const std::vector<std::vector<bool>> wall = carveMaze(columns | 1, rows | 1, seed);
  const auto isWall = [&](int r, int c) {
    // Cells outside the grid count as wall, so neighbour tests need no bounds checks and no edge
    // is drawn towards the outside.
    return r < 0 || c < 0 || r >= static_cast<int>(wall.size()) || c >= static_cast<int>(wall[0].size()) || wall[r][c];
  };
  // The grid is shifted so the maze is cut at the picture's edges, not framed.
  const int offsetX = kCell / 2, offsetY = kCell / 3;
  const Rgba wallTop{0.20f, 0.22f, 0.48f}, wallEdge{0.45f, 0.75f, 1.0f}, wallSide{0.07f, 0.07f, 0.20f};
  const Rgba floorA{0.07f, 0.05f, 0.13f}, floorB{0.11f, 0.08f, 0.18f};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const int gx = x + offsetX, gy = y + offsetY;
      const int c = gx / kCell, r = gy / kCell;
      const float u = (gx % kCell + 0.5f) / kCell, v = (gy % kCell + 0.5f) / kCell;
      const float grain = content::fractalNoise(x / 23.0f, y / 23.0f, 7, 3);
      Rgba colour;
      if (isWall(r, c)) {
        colour = content::mix(darker(wallTop, 0.2f), lighter(wallTop, 0.1f), grain);
        const float bevel = 0.12f;
        // Edges appear only where the neighbour is floor. The lower one is wider, about 7.7 pixels
        // against 4.8, and reads as the block's front; later tests win where two edges meet in a
        // corner.
        if (!isWall(r - 1, c) && v < bevel) colour = content::mix(wallEdge, colour, v / bevel);
        if (!isWall(r, c - 1) && u < bevel) colour = content::mix(lighter(wallTop, 0.25f), colour, u / bevel);
        if (!isWall(r + 1, c) && v > 1 - bevel * 1.6f) colour = wallSide;
        if (!isWall(r, c + 1) && u > 1 - bevel) colour = darker(wallSide, 0.2f);
      } else {
        colour = content::mix(floorA, floorB, grain);
        if (u < 0.03f || v < 0.03f) colour = darker(colour, 0.3f); // tile joints
        // Walls above and to the left cast a short shadow on the floor.
        if (isWall(r - 1, c) && v < 0.3f) colour = darker(colour, 0.5f * (1 - v / 0.3f));
        if (isWall(r, c - 1) && u < 0.3f) colour = darker(colour, 0.4f * (1 - u / 0.3f));
        const float dx = u - 0.5f, dy = v - 0.5f, d = std::sqrt(dx * dx + dy * dy);
        // Leaves one cell in five of a row without food: in row 1, columns 1, 6, 11 and so on.
        if ((r * 7 + c * 3) % 5 != 0) {
          // Solid up to 0.06 of a cell from the centre and gone at 0.09, or 2.4 and 3.6 pixels.
          const float dot = std::clamp((0.09f - d) / 0.03f, 0.0f, 1.0f);
          const float halo = 0.35f * std::exp(-d * d * 60.0f);
          colour = content::mix(colour, {1.0f, 0.9f, 0.55f}, std::max(dot, halo));
        }
      }
      canvas.blend(x, y, {colour.r * light, colour.g * light, colour.b * light}, 1.0f);
    }
}

void vignette(content::Canvas& canvas, float strength) {
  const float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const float dx = (x - cx) / cx, dy = (y - cy) / cy;
      // Half the squared distance is 0 at the centre, 0.5 at the middle of an edge and 1 in a
      // corner, so strength 0.6 darkens these by 0, 30 and 60 percent.
      canvas.blend(x, y, {0, 0, 0}, strength * std::clamp((dx * dx + dy * dy) * 0.5f, 0.0f, 1.0f));
    }
}

} // namespace menus
