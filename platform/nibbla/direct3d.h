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

// Adapters are SDL's displays. The hardware device is the GL renderer; the
// reference device stands for Mesa's software renderer (the same GL context
// in this process). Besides the display's own modes every display offers
// 800 x 600 and 1024 x 768 in its desktop format, since the picture is
// scaled onto the desktop rather than switching display modes.
std::unique_ptr<Direct3D> createSdlDirect3D();

} // namespace nibbla_platform
