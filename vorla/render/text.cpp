// Text lines as quads, panel text and loading texts through SDL2_ttf.
#include "vorla/render/text.h"

#include <functional>

#include "vorla/render/blend_modes.h"
#include "vorla/render/picture_copy.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

constexpr int kBoxWidth = 256, kBoxHeight = 32;
// A line takes 256 x 32 x 4 = 32,768 bytes, so a full cache of 256 lines stands for 8 MB of
// texels.
constexpr size_t kCachedLines = 256;
// The faces are sized in points, as the game's font objects were: pixels at 96 dpi.
constexpr int kTextPixels = 17, kPanelPixels = 13, kLoadingPixels = 31;

// The lowest byte is red, so kTextShadow (64) becomes red 64 with green and blue 0. Bits above the
// low 24 are dropped.
vorla_platform::Colour FromColourNumber(uint32_t bgr) {
  return {static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>(bgr >> 8 & 0xFF),
          static_cast<uint8_t>(bgr >> 16 & 0xFF)};
}

} // namespace

// Equal keys must hash alike; unequal keys that collide are told apart by Key's operator==. A
// field added to Key may be left out here, but not out of the comparison.
size_t TextPainter::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(k.text) ^ (size_t(k.colour) * 31 + size_t(k.shadow) * 131 + (k.caret ? 7 : 0));
}

// On a display that does not draw, the font pointers stay null, and the drawing methods test for
// that.
void TextPainter::SetupFonts(const std::filesystem::path& fontFile) {
  if (!m_layer.display.drawing()) return;
  try {
    m_textFont = std::make_unique<vorla_platform::SurfaceFont>(fontFile, kTextPixels);
    m_panelFont = std::make_unique<vorla_platform::SurfaceFont>(fontFile, kPanelPixels);
    m_loadingFont = std::make_unique<vorla_platform::SurfaceFont>(fontFile, kLoadingPixels);
  } catch (const std::runtime_error& e) {
    throw MissingPictureError(std::string("cannot open the font ") + e.what());
  }
}

void TextPainter::ReleaseFonts() {
  // The list and the index must be emptied together, because m_index holds iterators into m_lines.
  m_lines.clear();
  m_index.clear();
  m_textFont.reset();
  m_panelFont.reset();
  m_loadingFont.reset();
}

// The front of m_lines is the line used last. The returned reference holds only until that line is
// evicted or the fonts are released.
Surface& TextPainter::Rendered(const Key& key) {
  if (auto found = m_index.find(key); found != m_index.end()) {
    // Splicing relinks the node without copying it, so the iterator stored in m_index stays valid.
    m_lines.splice(m_lines.begin(), m_lines, found->second);
    return found->second->second;
  }
  platform::Image box;
  box.width = kBoxWidth, box.height = kBoxHeight;
  box.pixels.assign(size_t(kBoxWidth) * kBoxHeight * 4, 0);
  // The shadow goes in first so that the text, copied at (0, 0), covers it where they overlap.
  if (key.shadow > 0) CopyKeyedPixels(box, m_textFont->render(key.text, FromColourNumber(key.shadow)).pixels(), 1, 1);
  const Surface line = m_textFont->render(key.text, FromColourNumber(key.colour));
  CopyKeyedPixels(box, line.pixels(), 0, 0);
  if (key.caret && !key.text.empty())
    CopyKeyedPixels(box, m_textFont->render("\xC2\xB0", FromColourNumber(key.colour)).pixels(), line.width() + 1, 1);
  if (m_lines.size() >= kCachedLines) {
    // The index entry goes first: its key is read from the back node, which pop_back destroys.
    m_index.erase(m_lines.back().first);
    m_lines.pop_back();
  }
  m_lines.emplace_front(key, Surface(std::move(box), true));
  m_index[key] = m_lines.begin();
  return m_lines.front().second;
}

void TextPainter::DrawString(float x, float y, const std::string& text, float scale, uint32_t colour, float angle,
                             uint32_t shadow, bool caret) {
  if (!m_textFont || text.empty()) return;
  // Position, scale and angle are not part of the key; they only shape the quad, so a moving or
  // turning line is not rendered again.
  Surface& line = Rendered({text, colour, shadow, caret});
  // A cached line is only ever drawn: once uploaded it is kept in GL alone,
  // not also as 32 KB of pixels per line.
  if (m_layer.display.drawing()) line.releasePixels();
  Quad& quad = m_layer.quads.Strip;
  PlaceQuad(x, y, kBoxWidth, kBoxHeight, angle, quad, scale);
  m_layer.device.setTexture(&line);
  SetFilter(m_layer, true);
  SetBlend(m_layer, false, 0);
  DrawQuad(m_layer, quad);
  SetFilter(m_layer, false);
  m_layer.device.setTexture(nullptr);
}

// Nothing is cached here: each call renders the text anew and copies it into the target's own
// pixels.
void TextPainter::DrawPanelText(Surface& target, int x, int y, const std::string& text, uint32_t colour) {
  if (!m_panelFont || text.empty()) return;
  const Surface line = m_panelFont->render(text, FromColourNumber(colour));
  CopyKeyedPixels(target.editPixels(), line.pixels(), x, y);
}

void TextPainter::DrawLoadingText(int x, int y, const std::string& text) {
  if (!m_loadingFont) return;
  Surface line = m_loadingFont->render(text, FromColourNumber(kTextWhite));
  m_layer.display.bltFast(x, y, line, 0, 0, line.width(), line.height());
}

} // namespace vorla
