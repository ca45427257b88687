/*
 * Answers Direct3D queries from plain data, so that device selection can be tested without a
 * graphics card. A test fills FakeAdapter values, often starting from standardAdapter(), and hands
 * them to FakeDirect3D, whose const methods look up the adapter by number and read the matching
 * field. Changes must be made before that, since the fake keeps its own vector.
 */
#pragma once
#include <set>
#include <vector>

#include "platform/nibbla/direct3d.h"

namespace nibbla::test {

// Adapters and device answers set up by a test.
struct FakeAdapter {
  std::string description = "Fake adapter";
  nibbla_platform::DisplayMode desktop{1024, 768, 60, nibbla_platform::Format::X8R8G8B8};
  // Empty by default, so an adapter has no display modes until a test adds some.
  std::vector<nibbla_platform::DisplayMode> modes;
  // HAL and REF differ by default in the second flag alone, which REF lacks.
  nibbla_platform::DeviceCaps halCaps{true, true, false};
  nibbla_platform::DeviceCaps refCaps{true, false, false};
  std::set<nibbla_platform::Format> halFormats{nibbla_platform::Format::X8R8G8B8, nibbla_platform::Format::R5G6B5};
  std::set<nibbla_platform::Format> refFormats{nibbla_platform::Format::X8R8G8B8, nibbla_platform::Format::R5G6B5};
  std::set<nibbla_platform::Format> depthFormats{nibbla_platform::Format::D16, nibbla_platform::Format::D24X8};
  std::set<int> multiSamples{0}; // offered in full screen; a window gets none
  // When false, createDevice() refuses HAL; REF creation succeeds regardless.
  bool halCreates = true;
};

// Adapter numbers index the vector without a range check, so callers must stay within 0 to
// adapterCount() - 1.
class FakeDirect3D final : public nibbla_platform::Direct3D {
public:
  explicit FakeDirect3D(std::vector<FakeAdapter> adapters) : m_adapters(std::move(adapters)) {}
  int adapterCount() const override { return static_cast<int>(m_adapters.size()); }
  nibbla_platform::AdapterIdentifier adapterIdentifier(int a) const override {
    return {m_adapters[a].description, "fake"};
  }
  std::vector<nibbla_platform::DisplayMode> adapterModes(int a) const override { return m_adapters[a].modes; }
  nibbla_platform::DisplayMode desktopMode(int a) const override { return m_adapters[a].desktop; }
  nibbla_platform::DeviceCaps deviceCaps(int a, nibbla_platform::DeviceType type) const override {
    // Any type other than Hal gets the REF answers; checkDeviceType() splits the types the same
    // way.
    return type == nibbla_platform::DeviceType::Hal ? m_adapters[a].halCaps : m_adapters[a].refCaps;
  }
  bool checkDeviceType(int a, nibbla_platform::DeviceType type, nibbla_platform::Format format) const override {
    const auto& formats =
        type == nibbla_platform::DeviceType::Hal ? m_adapters[a].halFormats : m_adapters[a].refFormats;
    return formats.count(format) > 0;
  }
  bool checkDepthFormat(int a, nibbla_platform::DeviceType, nibbla_platform::Format,
                        nibbla_platform::Format depth) const override {
    // One set serves both device types and every target format, so a test cannot make depth
    // support differ between HAL and REF.
    return m_adapters[a].depthFormats.count(depth) > 0;
  }
  bool checkMultiSample(int a, nibbla_platform::DeviceType, nibbla_platform::Format, bool windowed,
                        int samples) const override {
    // Zero samples pass even if the set lacks 0. With {0, 4}, a request for 4 passes in full
    // screen and fails in a window, while 2 fails in both.
    return samples == 0 || (!windowed && m_adapters[a].multiSamples.count(samples) > 0);
  }
  bool createDevice(int a, nibbla_platform::DeviceType type) const override {
    return type != nibbla_platform::DeviceType::Hal || m_adapters[a].halCreates;
  }

private:
  std::vector<FakeAdapter> m_adapters;
};

// An adapter offering 800 x 600 and 1024 x 768 in 32 bits.
inline FakeAdapter standardAdapter() {
  FakeAdapter adapter;
  adapter.modes = {{800, 600, 60, nibbla_platform::Format::X8R8G8B8},
                   {1024, 768, 60, nibbla_platform::Format::X8R8G8B8}};
  return adapter;
}

} // namespace nibbla::test
