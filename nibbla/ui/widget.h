#pragma once
// The image widget every menu element is built from: a textured quad on the
// virtual screen (1000 units wide) whose picture follows the pointer (free,
// over, clicked), each state an animated list of images from a ".int"
// description. Check boxes and radio buttons are widgets of their kind.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "nibbla/engine/media_files.h"
#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// Where widgets find their descriptions and images: the widget textures
// cache and the folders its "int" folder is searched in.
struct WidgetImages {
  TextureCache* cache = nullptr;
  const nibbla_platform::Device* device = nullptr;
  MediaFolders folders;
};

enum WidgetKind { kButtonKind = 0, kCheckBox = 1, kEditBoxKind = 2, kRadioButton = 3, kSliderKnob = 4, kPicture = 6 };
enum WidgetState { kClicked = 0, kPointerOver = 1, kFree = 2 };
enum WidgetBlend { kOpaque = 0, kAlphaBlend = 1, kAdditive = 2 };

class Widget {
public:
  virtual ~Widget() = default;

  // Stores the settings and reads the description: every image it names is
  // loaded into the widget textures. A missing description leaves the
  // image lists empty and the widget draws untextured.
  void load(const WidgetImages& images, const std::string& description, int blend, int kind, uint32_t mipFilter,
            uint32_t minFilter, uint32_t magFilter);
  // Places the widget (virtual units, top-left origin); colour is packed
  // ARGB. The state becomes free and the picture the first free image.
  void setGeometry(int x, int y, int width, int height, float depth, uint32_t argb);
  void setCallback(std::function<void(Widget&)> callback) { m_callback = std::move(callback); }
  // One frame: highlight and state from the pointer, `click` (the button
  // went up this frame) runs the callback and toggles check boxes and
  // radio buttons, then the picture animates.
  void update(float pointerX, float pointerY, float seconds, bool click);
  void draw(nibbla_platform::Device& device, float screenScale) const;
  // Strictly inside: a pointer on the edge is outside.
  bool contains(float pointerX, float pointerY) const;
  // Sets a check box or radio button and shows the matching description.
  void setChecked(bool checked);

  int x = 0, y = 0, width = 0, height = 0;
  float depth = 0;
  bool visible = true, enabled = true;
  int blend = kOpaque, kind = kButtonKind, state = kFree;
  bool checked = false, changed = false;
  float framePeriod = 0.1f, frameTimer = 0.1f;
  size_t frame = 0;
  glm::vec4 baseColour{1, 1, 1, 1}, colour{1, 1, 1, 1};
  std::string image; // the picture shown now
  std::vector<std::string> freeImages, mouseImages, clickImages;

  // Steps the picture of the current state's list.
  void animate(float seconds);

protected:
  void restartAnimation(int newState);
  void reload(const std::string& description, int newKind);
  void runCallback() {
    if (m_callback) m_callback(*this);
  }

private:
  const std::vector<std::string>& stateImages() const;

  WidgetImages m_images;
  uint32_t m_mip = 0, m_min = 0, m_mag = 0;
  std::function<void(Widget&)> m_callback;
};

// The highlight of an element under the pointer.
inline constexpr glm::vec4 kHighlight{1.0f, 30.0f / 255, 30.0f / 255, 1.0f};

} // namespace nibbla
