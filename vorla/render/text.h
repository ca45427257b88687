#pragma once
// Words on screen: one line of text rendered into a 256 x 32 colour-keyed
// texture and shown as a quad (DrawString), text written into panel
// pictures, and the loading texts drawn before any texture exists.
//
// Colours are the platform's colour numbers, 0xBBGGRR: white 0xFFFFFF,
// green 0x00FF00, grey 0x808080, and 64 (a dark red) for shadows.
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/vorla/surface_text.h"
#include "vorla/render/render_layer.h"

namespace vorla {

inline constexpr uint32_t kTextWhite = 0xFFFFFF;
inline constexpr uint32_t kTextGreen = 0x00FF00;
inline constexpr uint32_t kTextGrey = 0x808080;
inline constexpr uint32_t kTextShadow = 64;

class TextPainter {
public:
  explicit TextPainter(RenderLayer& layer) : m_layer(layer) {}

  // Opens the three faces: 13 and 11 point for the game's texts and panels,
  // 23 point for the loading texts. Throws MissingPictureError naming the
  // font file when it cannot be opened. Does nothing on a null display.
  void SetupFonts(const std::filesystem::path& fontFile);
  void ReleaseFonts();

  // One line at (x, y) in a 256 x 32 box: scale below 1 shrinks the box about
  // its centre, angle turns it; a shadow colour above 0 is drawn one pixel
  // right and down first; the caret puts a small mark after the text. Text
  // beyond the box is cut. Rendered lines are kept, so a line drawn every
  // frame costs one quad.
  void DrawString(float x, float y, const std::string& text, float scale, uint32_t colour, float angle,
                  uint32_t shadow, bool caret);

  // Writes text in the 11-point panel face into a picture at (x, y).
  void DrawPanelText(Surface& target, int x, int y, const std::string& text, uint32_t colour);

  // A loading text in the 23-point face, straight onto the screen.
  void DrawLoadingText(int x, int y, const std::string& text);

private:
  struct Key {
    std::string text;
    uint32_t colour, shadow;
    bool caret;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  Surface& Rendered(const Key& key);

  RenderLayer& m_layer;
  std::unique_ptr<vorla_platform::SurfaceFont> m_textFont, m_panelFont, m_loadingFont;
  // Least recently used lines drop out once the cache is full.
  std::list<std::pair<Key, Surface>> m_lines;
  std::unordered_map<Key, std::list<std::pair<Key, Surface>>::iterator, KeyHash> m_index;
};

} // namespace vorla
