#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/nibbla/device_types.h"

namespace nibbla_platform {

enum class DeviceType : uint32_t { Hal = 1, Ref = 2 };

struct AdapterIdentifier {
  std::string description;
  std::string driver;
};

struct DisplayMode {
  int width = 0, height = 0, refreshRate = 0;
  Format format = Format::Unknown;
  bool operator==(const DisplayMode&) const = default;
};

struct DeviceCaps {
  bool canRenderWindowed = false;
  bool hardwareTransformAndLight = false;
  bool pureDevice = false;
};

// The adapters, display modes and device checks the shell chooses a device
// from. The program's implementation reads SDL's displays; tests supply
// their own adapters and modes.
class Direct3D {
public:
  virtual ~Direct3D() = default;
  virtual int adapterCount() const = 0;
  virtual AdapterIdentifier adapterIdentifier(int adapter) const = 0;
  virtual std::vector<DisplayMode> adapterModes(int adapter) const = 0;
  virtual DisplayMode desktopMode(int adapter) const = 0;
  virtual DeviceCaps deviceCaps(int adapter, DeviceType type) const = 0;
  // Can a device of `type` render full screen with this format?
  virtual bool checkDeviceType(int adapter, DeviceType type, Format format) const = 0;
  // Can it use `depth` as depth/stencil buffer with this adapter format?
  virtual bool checkDepthFormat(int adapter, DeviceType type, Format adapterFormat, Format depth) const = 0;
  virtual bool checkMultiSample(int adapter, DeviceType type, Format format, bool windowed, int samples) const = 0;
  // Whether creating a device of `type` works (a test may make the hardware one fail).
  virtual bool createDevice(int adapter, DeviceType type) const = 0;
};

} // namespace nibbla_platform
