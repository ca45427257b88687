/*
 * Answers questions about adapters, display modes and formats from SDL's display functions. SDL is
 * asked only once its video part is initialised; before that, or when a query fails, fixed
 * fallback values are returned. adapterModes builds on desktopMode for the refresh rate and format
 * of its added modes. The format and device checks use fixed rules and never ask SDL. The object
 * holds no state, so the queries can come in any order.
 */
#include <SDL.h>

#include "platform/nibbla/gl/sdl_direct3d.h"

namespace nibbla_platform {
namespace {

Format formatOf(Uint32 sdlFormat) {
  switch (sdlFormat) {
  case SDL_PIXELFORMAT_ARGB8888: return Format::A8R8G8B8;
  case SDL_PIXELFORMAT_RGB24: return Format::R8G8B8;
  case SDL_PIXELFORMAT_RGB565: return Format::R5G6B5;
  case SDL_PIXELFORMAT_RGB555: return Format::X1R5G5B5;
  case SDL_PIXELFORMAT_ARGB1555: return Format::A1R5G5B5;
  // Unknown is kept apart from the default so that callers can put their own fallback in its
  // place.
  case SDL_PIXELFORMAT_UNKNOWN: return Format::Unknown;
  default: return Format::X8R8G8B8;
  }
}

class SdlDirect3D final : public Direct3D {
public:
  int adapterCount() const override {
    // SDL reports an error as a negative count, which ends up as one display below.
    const int n = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumVideoDisplays() : 0;
    return n > 0 ? n : 1; // without video (no-draw runs) one virtual display
  }
  AdapterIdentifier adapterIdentifier(int adapter) const override {
    const char* name = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetDisplayName(adapter) : nullptr;
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    // A null or empty name gives plain "Display".
    return {name && *name ? std::string("Display ") + name : "Display", driver ? driver : "none"};
  }
  DisplayMode desktopMode(int adapter) const override {
    SDL_DisplayMode mode{};
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(adapter, &mode) != 0 || mode.w <= 0)
      return {1024, 768, 60, Format::X8R8G8B8};
    const Format format = formatOf(mode.format);
    return {mode.w, mode.h, mode.refresh_rate, format == Format::Unknown ? Format::X8R8G8B8 : format};
  }
  std::vector<DisplayMode> adapterModes(int adapter) const override {
    const DisplayMode desktop = desktopMode(adapter);
    std::vector<DisplayMode> modes;
    const int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumDisplayModes(adapter) : 0;
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode{};
      // A mode that cannot be read is skipped and the rest are still listed.
      if (SDL_GetDisplayMode(adapter, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
      const Format format = formatOf(mode.format);
      modes.push_back({mode.w, mode.h, mode.refresh_rate, format == Format::Unknown ? desktop.format : format});
    }
    // Added without looking for duplicates, so a size the display already lists can appear twice.
    modes.push_back({800, 600, desktop.refreshRate, desktop.format});
    modes.push_back({1024, 768, desktop.refreshRate, desktop.format});
    return modes;
  }
  DeviceCaps deviceCaps(int, DeviceType type) const override {
    return {true, type == DeviceType::Hal, false};
  }
  bool checkDeviceType(int, DeviceType, Format format) const override {
    // Narrower than what formatOf can return: R8G8B8 and A1R5G5B5 are refused.
    return format == Format::X8R8G8B8 || format == Format::A8R8G8B8 || format == Format::R5G6B5 ||
           format == Format::X1R5G5B5;
  }
  bool checkDepthFormat(int, DeviceType, Format, Format depth) const override {
    // The window's GL context carries a 24-bit depth buffer without stencil.
    return depth == Format::D16 || depth == Format::D24X8 || depth == Format::D32;
  }
  bool checkMultiSample(int, DeviceType, Format, bool, int samples) const override { return samples == 0; }
  bool createDevice(int, DeviceType) const override { return true; }
};

} // namespace

std::unique_ptr<Direct3D> createSdlDirect3D() { return std::make_unique<SdlDirect3D>(); }

} // namespace nibbla_platform
