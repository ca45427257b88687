/*
 * Shows a picture that reacts to the pointer and can act as a check box or radio button. load()
 * reads the picture names for the free, pointer-over and clicked states, and setGeometry() then
 * places the widget and picks its first picture, so it has to come second. update() sets colour,
 * state and check mark and then lets animate() choose the current picture name. draw() looks that
 * name up in the shared texture cache.
 */
#include "nibbla/ui/widget.h"

#include <cmath>

#include "nibbla/engine/blended_quad_states.h"
#include "nibbla/ui/int_file.h"

namespace nibbla {

using namespace nibbla_platform;

namespace {

// Clamps to 0..1 before scaling to 0..255 with rounding: 0.5 gives 128.
int channel(float c) { return c >= 1 ? 255 : c > 0 ? static_cast<int>(std::lround(c * 255)) : 0; }

} // namespace

void Widget::load(const WidgetImages& images, const std::string& description, int blendMode, int widgetKind,
                  uint32_t mipFilter, uint32_t minFilter, uint32_t magFilter) {
  m_images = images;
  blend = blendMode;
  kind = widgetKind;
  m_mip = mipFilter;
  m_min = minFilter;
  m_mag = magFilter;
  // Emptied before reading, so a description that cannot be read leaves the widget without
  // pictures instead of with the old ones.
  freeImages.clear();
  mouseImages.clear();
  clickImages.clear();
  const auto read = readIntFile(images.folders, description, widgetKind);
  if (!read) return;
  if (images.cache && images.device)
    for (const std::string& name : read->images) images.cache->load(name, *images.device);
  freeImages = read->free;
  mouseImages = read->mouse;
  clickImages = read->click;
}

void Widget::setGeometry(int left, int top, int w, int h, float z, uint32_t argb) {
  x = left;
  y = top;
  width = w;
  height = h;
  depth = z;
  state = kFree;
  image = freeImages.empty() ? std::string() : freeImages.front();
  framePeriod = frameTimer = 0.1f;
  frame = 0;
  // The packed colour is split into red, green, blue and alpha and scaled to 0..1: 0xFFFFFF00
  // becomes (1, 1, 0, 1).
  baseColour = colour = glm::vec4((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24) / 255.0f;
}

bool Widget::contains(float px, float py) const {
  return static_cast<float>(x) < px && px < static_cast<float>(x + width) && static_cast<float>(y) < py &&
         py < static_cast<float>(y + height);
}

void Widget::restartAnimation(int newState) {
  state = newState;
  frame = 0;
  // A timer below zero makes the next animate() choose a picture at once instead of waiting out
  // the period.
  frameTimer = -1;
}

// Swaps the pictures and kind but keeps place, size, colour and state. Blending and filters go to
// the fixed values given here, whatever the first load() used.
void Widget::reload(const std::string& description, int newKind) {
  load(m_images, description, kAlphaBlend, newKind, Filter::Point, Filter::Linear, Filter::Point);
}

// Sets the mark from outside: no callback runs and `changed` stays as it was. The picture is
// replaced here because no animation step follows.
void Widget::setChecked(bool on) {
  checked = on;
  if (kind == kCheckBox) reload(on ? "check_full.int" : "check_free.int", kCheckBox);
  else if (kind == kRadioButton) reload(on ? "radio_full.int" : "radio_free.int", kRadioButton);
  image = freeImages.empty() ? std::string() : freeImages.front();
}

void Widget::update(float px, float py, float seconds, bool click) {
  if (!enabled || !visible) return;
  colour = baseColour;
  // `changed` holds for one update, so the page has to read it before the next one.
  changed = false;
  const bool inside = contains(px, py);
  if (inside && kind != kPicture && !click) colour = kHighlight;
  if (inside && !click && state != kPointerOver) restartAnimation(kPointerOver);
  if (inside && click) {
    restartAnimation(kClicked);
    // Runs before the mark flips, so the callback still sees the old `checked`. Clicking a radio
    // button that is already checked runs it too, but changes nothing else.
    runCallback();
    if (kind == kCheckBox) {
      checked = !checked;
      changed = true;
      // The new picture appears in this same update, because the restart above made the timer run
      // out for animate() below.
      reload(checked ? "check_full.int" : "check_free.int", kCheckBox);
    } else if (kind == kRadioButton && !checked) {
      checked = true;
      changed = true;
      reload("radio_full.int", kRadioButton);
    }
  }
  if (!inside && state != kFree) restartAnimation(kFree);
  animate(seconds);
}

const std::vector<std::string>& Widget::stateImages() const {
  const std::vector<std::string>& list = state == kClicked ? clickImages : state == kPointerOver ? mouseImages : freeImages;
  // A state without pictures of its own keeps showing the free ones.
  return list.empty() ? freeImages : list;
}

void Widget::animate(float seconds) {
  frameTimer -= seconds;
  if (frameTimer >= 0) return;
  frameTimer = framePeriod;
  const std::vector<std::string>& list = stateImages();
  if (list.empty()) return;
  // Testing with >= also brings the index back to 0 when a reload has left a shorter list. With
  // three pictures it goes 0, 1, 2, 0.
  frame = frame + 1 >= list.size() ? 0 : frame + 1;
  image = list[frame];
}

void Widget::draw(Device& device, float scale) const {
  if (!visible) return;
  const Color packed = packColor(channel(colour.a), channel(colour.r), channel(colour.g), channel(colour.b));
  const float left = static_cast<float>(x) * scale, top = static_cast<float>(y) * scale;
  const float right = static_cast<float>(x + width) * scale, bottom = static_cast<float>(y + height) * scale;
  // Corners in strip order: top left, top right, bottom left, bottom right, so two triangles share
  // the diagonal.
  const ScreenVertex quad[4] = {{left, top, depth, 1, packed, 0, 0},
                                {right, top, depth, 1, packed, 1, 0},
                                {left, bottom, depth, 1, packed, 0, 1},
                                {right, bottom, depth, 1, packed, 1, 1}};
  setBlendedQuadStates(device, blend == kAdditive ? Blend::One : Blend::SrcAlpha,
                       blend == kAdditive ? Blend::One : Blend::InvSrcAlpha, false);
  // Has to come after the shared setup, which is given blend factors for opaque widgets as well.
  if (blend == kOpaque) device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setTextureStageState(0, TextureStageState::MipFilter, m_mip);
  device.setTextureStageState(0, TextureStageState::MinFilter, m_min);
  device.setTextureStageState(0, TextureStageState::MagFilter, m_mag);
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  device.setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  // Without a cache no texture is bound.
  device.setTexture(0, m_images.cache ? m_images.cache->find(image) : nullptr);
  device.setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
  device.drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace nibbla
