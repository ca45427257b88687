// Building the device list, per adapter:
//   1. collect its display modes of at least 800 x 600, one per width,
//      height and format (refresh rates collapse), and the formats seen,
//      starting with the desktop format;
//   2. sort the modes by format (descending), width, height;
//   3. for the hardware then the reference device: a format is usable when
//      the device renders full screen in it, the owner accepts the first
//      behaviour tried (pure hardware, hardware, mixed, software) and a
//      depth format exists if one is wanted; the modes of usable formats
//      become the device's modes;
//   4. keep devices with modes and adapters with devices.
// Then the first device that can start windowed becomes current; choosing
// the reference device is explained by a warning code.
#include "nibbla/shell/device_list.h"

#include <algorithm>

#include "nibbla/shell/shell_errors.h"

namespace nibbla {

using namespace nibbla_platform;

// Unknown and every format not named here count as 16 bits.
int formatBits(Format format) {
  return format == Format::R8G8B8 || format == Format::A8R8G8B8 || format == Format::X8R8G8B8 ? 32 : 16;
}

std::string depthFormatSuffix(Format format) {
  switch (format) {
  case Format::D16: return " (D16)";
  case Format::D15S1: return " (D15S1)";
  case Format::D24X8: return " (D24X8)";
  case Format::D24S8: return " (D24S8)";
  case Format::D24X4S4: return " (D24X4S4)";
  case Format::D32: return " (D32)";
  default: return "";
  }
}

// Walks a fixed preference list and returns the first hit, so the order of the table matters. With
// at least 16 depth and 8 stencil bits, D16 fails on stencil, D15S1 on depth and D24X8 on stencil,
// which leaves D24S8 as the first format to ask the device about.
std::optional<Format> findDepthFormat(const Direct3D& d3d, int adapter, DeviceType type, Format adapterFormat,
                                      int minDepthBits, int minStencilBits) {
  struct Candidate {
    Format format;
    int depthBits, stencilBits;
    bool needsNoStencil;
  };
  const Candidate candidates[] = {{Format::D16, 16, 0, true},   {Format::D15S1, 15, 1, false},
                                  {Format::D24X8, 24, 0, true}, {Format::D24S8, 24, 8, false},
                                  {Format::D24X4S4, 24, 4, false}, {Format::D32, 32, 0, true}};
  for (const Candidate& c : candidates) {
    if (minDepthBits > c.depthBits) continue;
    // A minimum of 0 lets both kinds pass, so a format with unused stencil bits may be chosen.
    if (c.needsNoStencil ? minStencilBits != 0 : minStencilBits > c.stencilBits) continue;
    if (d3d.checkDepthFormat(adapter, type, adapterFormat, c.format)) return c.format;
  }
  return std::nullopt;
}

namespace {

// What the hardware devices of the examined adapters can do, taken together; buildDeviceList uses
// it to say why a reference device was chosen.
struct HalFindings {
  bool exists = false;
  bool canWindow = false;
  bool desktopCompatible = false;
  bool modeCompatible = false;
};

// Without an accept function the first entry in the order wins: pure hardware when the caps allow
// it, software on a device without hardware transform and light. No value means that the owner
// refused every behaviour tried.
std::optional<uint32_t> chooseBehaviour(const DeviceCaps& caps, Format format, const DeviceRequirements& req) {
  std::vector<uint32_t> order;
  if (caps.hardwareTransformAndLight) {
    if (caps.pureDevice) order.push_back(Behaviour::PureHardware);
    order.push_back(Behaviour::Hardware);
    order.push_back(Behaviour::Mixed);
  }
  order.push_back(Behaviour::Software);
  for (uint32_t behaviour : order)
    if (!req.accept || req.accept(caps, behaviour, format)) return behaviour;
  return std::nullopt;
}

} // namespace

DeviceListResult buildDeviceList(const Direct3D& d3d, const DeviceRequirements& requirements) {
  DeviceListResult result;
  HalFindings hal;
  for (int a = 0; a < d3d.adapterCount() && result.adapters.size() < kMaxAdapters; ++a) {
    AdapterRecord adapter;
    adapter.identifier = d3d.adapterIdentifier(a);
    adapter.desktop = d3d.desktopMode(a);

    // The desktop format goes in at index 0 even if no listed mode uses it; the f == 0 and
    // usable[0] tests below rely on that place.
    std::vector<Format> formats{adapter.desktop.format};
    std::vector<DisplayMode> modes;
    for (const DisplayMode& m : d3d.adapterModes(a)) {
      if (m.width < 800 || m.height < 600) continue;
      const bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& o) {
        return o.width == m.width && o.height == m.height && o.format == m.format;
      });
      if (listed || modes.size() >= kMaxDisplayModes) continue;
      modes.push_back(m);
      if (std::find(formats.begin(), formats.end(), m.format) == formats.end() && formats.size() < kMaxFormats)
        formats.push_back(m.format);
    }
    // Duplicates are already gone, so no two modes compare equal and the resulting order is fully
    // determined.
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& x, const DisplayMode& y) {
      if (x.format != y.format) return x.format > y.format;
      if (x.width != y.width) return x.width < y.width;
      return x.height < y.height;
    });

    for (DeviceType type : {DeviceType::Hal, DeviceType::Ref}) {
      if (adapter.devices.size() >= kMaxDevices) break;
      DeviceRecord device;
      device.type = type;
      device.caps = d3d.deviceCaps(a, type);
      device.description = type == DeviceType::Hal ? "HAL" : "REF";
      // These three run parallel to formats, so index f means the same format in each.
      std::vector<bool> usable(formats.size(), false);
      std::vector<uint32_t> behaviours(formats.size(), 0);
      std::vector<Format> depths(formats.size(), Format::Unknown);
      for (size_t f = 0; f < formats.size(); ++f) {
        if (!d3d.checkDeviceType(a, type, formats[f])) continue;
        if (type == DeviceType::Hal) {
          // Recorded before the owner's veto and the depth test, so that a later warning can tell
          // missing hardware from hardware that was turned down.
          hal.exists = true;
          if (device.caps.canRenderWindowed) {
            hal.canWindow = true;
            if (f == 0) hal.desktopCompatible = true;
          }
        }
        const auto behaviour = chooseBehaviour(device.caps, formats[f], requirements);
        if (!behaviour) continue;
        if (requirements.useDepthBuffer) {
          const auto depth = findDepthFormat(d3d, a, type, formats[f], requirements.minDepthBits,
                                             requirements.minStencilBits);
          if (!depth) continue;
          depths[f] = *depth;
        }
        usable[f] = true;
        behaviours[f] = *behaviour;
      }
      for (const DisplayMode& m : modes) {
        const size_t f = static_cast<size_t>(std::find(formats.begin(), formats.end(), m.format) - formats.begin());
        // A mode whose format did not fit into formats finds no index and is left out.
        if (f >= formats.size() || !usable[f] || device.modes.size() >= kMaxModes) continue;
        device.modes.push_back({m.width, m.height, m.format, behaviours[f], depths[f]});
        if (type == DeviceType::Hal) hal.modeCompatible = true;
      }
      // Index 0 is the narrowest mode of the usable format with the highest enum value, as the
      // modes were sorted that way.
      device.currentMode = 0;
      if (usable[0] && device.caps.canRenderWindowed) device.canDoWindowed = device.windowed = true;
      // A device that can run in a window but has no full-screen mode is dropped too.
      if (!device.modes.empty()) adapter.devices.push_back(std::move(device));
    }
    if (!adapter.devices.empty()) result.adapters.push_back(std::move(adapter));
  }

  if (result.adapters.empty()) {
    result.failure = kErrorNoCompatibleDevices;
    return result;
  }
  // The search goes adapter by adapter, then by device: a windowed reference device on the first
  // adapter wins over hardware on the second. The index counts kept adapters, not Direct3D's own
  // numbering.
  for (size_t a = 0; a < result.adapters.size(); ++a)
    for (size_t d = 0; d < result.adapters[a].devices.size(); ++d) {
      const DeviceRecord& device = result.adapters[a].devices[d];
      if (!device.windowed) continue;
      result.currentAdapter = static_cast<int>(a);
      result.adapters[a].currentDevice = static_cast<int>(d);
      result.windowed = true;
      if (device.type == DeviceType::Ref) {
        // The tests run from the most basic lack to the most specific, so the first that holds
        // names the cause. Hardware that exists, has modes and can use a window, but not in the
        // desktop format, gives kErrorHardwareCannotWindowDesktop.
        result.warning = !hal.exists               ? kErrorNoHardwareDevice
                         : !hal.modeCompatible     ? kErrorNoCompatibleHardware
                         : !hal.canWindow          ? kErrorHardwareCannotWindow
                         : !hal.desktopCompatible  ? kErrorHardwareCannotWindowDesktop
                                                   : kErrorHardwareLacksFunctionality;
      }
      return result;
    }
  // The adapters stay in the result, but none of their devices can start in a window.
  result.failure = kErrorNoWindowableDevice;
  return result;
}

} // namespace nibbla
