#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/nibbla/direct3d.h"

namespace nibbla {

// Vertex-processing behaviours a device is created with.
namespace Behaviour {
enum : uint32_t { Software = 0x20, Hardware = 0x40, PureHardware = 0x50, Mixed = 0x80 };
}

struct ModeRecord {
  int width = 0, height = 0;
  nibbla_platform::Format format = nibbla_platform::Format::Unknown;
  uint32_t behaviour = 0;
  nibbla_platform::Format depthFormat = nibbla_platform::Format::Unknown; // Unknown without a depth buffer
};

struct DeviceRecord {
  nibbla_platform::DeviceType type = nibbla_platform::DeviceType::Hal;
  nibbla_platform::DeviceCaps caps;
  std::string description; // "HAL" or "REF"
  bool canDoWindowed = false;
  std::vector<ModeRecord> modes;
  int currentMode = 0;
  bool windowed = false;
  int multiSample = 0; // 0 = none, else 2..16 samples
};

struct AdapterRecord {
  nibbla_platform::AdapterIdentifier identifier;
  nibbla_platform::DisplayMode desktop;
  std::vector<DeviceRecord> devices;
  int currentDevice = 0;
};

constexpr size_t kMaxAdapters = 10;
constexpr size_t kMaxDevices = 5;
constexpr size_t kMaxModes = 150;
constexpr size_t kMaxFormats = 20;
constexpr size_t kMaxDisplayModes = 100;

// What buildDeviceList needs from its owner: the depth-buffer wishes and
// the owner's veto over a device's capabilities, behaviour and format.
struct DeviceRequirements {
  bool useDepthBuffer = false;
  int minDepthBits = 16;
  int minStencilBits = 0;
  std::function<bool(const nibbla_platform::DeviceCaps&, uint32_t behaviour, nibbla_platform::Format)> accept;
};

struct DeviceListResult {
  std::vector<AdapterRecord> adapters;
  int currentAdapter = 0;
  bool windowed = false;
  uint32_t failure = 0; // 0, or the shell error code that stops start-up
  uint32_t warning = 0; // 0, or why a reference device was chosen (shown as a warning)
};

// Every adapter's usable devices and full-screen modes, and the first device
// that can start in a window.
DeviceListResult buildDeviceList(const nibbla_platform::Direct3D& d3d, const DeviceRequirements& requirements);

// The first depth/stencil format the minimum bits allow and the device supports.
std::optional<nibbla_platform::Format> findDepthFormat(const nibbla_platform::Direct3D& d3d, int adapter,
                                                       nibbla_platform::DeviceType type,
                                                       nibbla_platform::Format adapterFormat, int minDepthBits,
                                                       int minStencilBits);

// 32 for the 24/32-bit formats, else 16.
int formatBits(nibbla_platform::Format format);
// " (D16)" and so on; empty for no depth format.
std::string depthFormatSuffix(nibbla_platform::Format format);

} // namespace nibbla
