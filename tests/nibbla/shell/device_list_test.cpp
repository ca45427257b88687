/*
 * Checks how buildDeviceList() turns the answers of a fake Direct3D into adapters, devices and
 * modes, and which device it picks to start with. Each test shapes one or more FakeAdapter values,
 * runs them through build() and reads the result: failure is zero when start-up can go on, while
 * warning explains a fallback to the reference device. The last test calls findDepthFormat()
 * directly, without building a list.
 */
#include "nibbla/shell/device_list.h"

#include <gtest/gtest.h>

#include "nibbla/shell/shell_errors.h"
#include "tests/nibbla/shell/fake_direct3d.h"

namespace nibbla {
namespace {

using nibbla_platform::DeviceType;
using nibbla_platform::DisplayMode;
using nibbla_platform::Format;
using test::FakeAdapter;
using test::FakeDirect3D;
using test::standardAdapter;

// The fake is a temporary that is gone once this returns, so a result has to stand on its own and
// hold no reference into it.
DeviceListResult build(std::vector<FakeAdapter> adapters, DeviceRequirements requirements = {}) {
  return buildDeviceList(FakeDirect3D(std::move(adapters)), requirements);
}

TEST(BuildDeviceList, ModesBelow800x600AreDroppedAndAloneFailStartUp) {
  FakeAdapter small;
  // The modes fail in different ways: 640 x 480 is too small both ways, 800 x 480 only in height
  // and 700 x 600 only in width. A check of one dimension alone would let one of them through.
  small.modes = {{640, 480, 60, Format::X8R8G8B8}, {800, 480, 60, Format::X8R8G8B8}, {700, 600, 60, Format::X8R8G8B8}};
  const DeviceListResult alone = build({small});
  EXPECT_EQ(alone.failure, kErrorNoCompatibleDevices);
  EXPECT_TRUE(alone.adapters.empty());

  const DeviceListResult withOther = build({small, standardAdapter()});
  EXPECT_EQ(withOther.failure, 0u);
  ASSERT_EQ(withOther.adapters.size(), 1u) << "the small adapter is dropped";
  // An index into the filtered list, not Direct3D's adapter number: the adapter kept here is
  // number 1 in the fake but entry 0 in the result.
  EXPECT_EQ(withOther.currentAdapter, 0);
}

TEST(BuildDeviceList, RefreshRatesCollapseAndModesSortByFormatThenSize) {
  FakeAdapter adapter;
  // Six modes become four: 800 x 600 at 75 Hz and 1024 x 768 at 85 Hz match 60 Hz modes in size
  // and format. The input is out of order, so the result also shows the sorting.
  adapter.modes = {{1024, 768, 60, Format::X8R8G8B8}, {800, 600, 60, Format::X8R8G8B8},
                   {800, 600, 75, Format::X8R8G8B8},  {1024, 768, 85, Format::X8R8G8B8},
                   {1024, 768, 60, Format::R5G6B5},   {800, 600, 60, Format::R5G6B5}};
  const DeviceListResult result = build({adapter});
  ASSERT_EQ(result.failure, 0u);
  const auto& modes = result.adapters[0].devices[0].modes;
  ASSERT_EQ(modes.size(), 4u);
  // R5G6B5 (23) is numbered above X8R8G8B8 (22): the default mode is its smallest.
  EXPECT_EQ(modes[0].format, Format::R5G6B5);
  EXPECT_EQ(modes[0].width, 800);
  EXPECT_EQ(modes[1].width, 1024);
  EXPECT_EQ(modes[2].format, Format::X8R8G8B8);
  EXPECT_EQ(modes[2].width, 800);
  EXPECT_EQ(result.adapters[0].devices[0].currentMode, 0);
}

TEST(BuildDeviceList, ListsStopGrowingAtTheirCapacity) {
  FakeAdapter many;
  // The widths run from 800 to 1099, all different, so none of the 300 modes collapse as
  // duplicates and the capacity alone shortens the list.
  for (int i = 0; i < 300; ++i) many.modes.push_back({800 + i, 600, 60, Format::X8R8G8B8});
  std::vector<FakeAdapter> adapters(12, many);
  const DeviceListResult result = build(adapters);
  EXPECT_EQ(result.adapters.size(), kMaxAdapters);
  EXPECT_EQ(result.adapters[0].devices[0].modes.size(), kMaxDisplayModes);
}

TEST(BuildDeviceList, BehaviourIsTheFirstTheOwnerAccepts) {
  FakeAdapter adapter = standardAdapter();
  // Without this flag the hardware device would not offer pure processing, and the first case
  // could not expect it.
  adapter.halCaps.pureDevice = true;
  struct Case {
    const char* name;
    std::vector<uint32_t> accepted;
    uint32_t halBehaviour;
  };
  // Every case accepts software processing, because REF has nothing else to offer; without it REF
  // would have no usable mode and the check for two devices would fail.
  const Case cases[] = {
      {"PureFirst", {Behaviour::PureHardware, Behaviour::Hardware, Behaviour::Software}, Behaviour::PureHardware},
      {"HardwareWhenPureRefused", {Behaviour::Hardware, Behaviour::Software}, Behaviour::Hardware},
      {"SoftwareLast", {Behaviour::Software}, Behaviour::Software},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceRequirements requirements;
    // Stands in for the owner's say: it looks at the behaviour alone and ignores caps and format,
    // so the order in which behaviours are tried decides the result.
    requirements.accept = [&](const nibbla_platform::DeviceCaps&, uint32_t behaviour, Format) {
      return std::find(c.accepted.begin(), c.accepted.end(), behaviour) != c.accepted.end();
    };
    const DeviceListResult result = build({adapter}, requirements);
    ASSERT_EQ(result.failure, 0u);
    ASSERT_EQ(result.adapters[0].devices.size(), 2u);
    EXPECT_EQ(result.adapters[0].devices[0].modes[0].behaviour, c.halBehaviour);
    EXPECT_EQ(result.adapters[0].devices[1].modes[0].behaviour, Behaviour::Software) << "REF has no hardware T&L";
  }
}

TEST(BuildDeviceList, ReferenceDeviceWarningsSayWhyTheHardwareWasPassedOver) {
  struct Case {
    const char* name;
    std::function<void(FakeAdapter&)> change;
    uint32_t warning;
  };
  // In the last three cases the list is still usable and failure stays 0; the warning alone tells
  // why REF was taken. With no formats HAL drops out entirely, with the cleared flag it can run
  // only in full screen, and with a 16-bit desktop it is refused the format that a window would
  // need.
  const Case cases[] = {
      {"HardwareChosen", [](FakeAdapter&) {}, 0},
      {"NoHardware", [](FakeAdapter& a) { a.halFormats.clear(); }, kErrorNoHardwareDevice},
      {"HardwareCannotWindow", [](FakeAdapter& a) { a.halCaps.canRenderWindowed = false; },
       kErrorHardwareCannotWindow},
      {"HardwareNotWithDesktopFormat",
       [](FakeAdapter& a) {
         a.desktop.format = Format::X1R5G5B5; // REF can, HAL cannot use the desktop's format
         a.refFormats.insert(Format::X1R5G5B5);
       },
       kErrorHardwareCannotWindowDesktop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAdapter adapter = standardAdapter();
    c.change(adapter);
    const DeviceListResult result = build({adapter});
    ASSERT_EQ(result.failure, 0u);
    EXPECT_EQ(result.warning, c.warning);
    const AdapterRecord& chosen = result.adapters[result.currentAdapter];
    // A zero warning doubles as the sign that HAL was chosen; any other value in the table goes
    // with REF.
    EXPECT_EQ(chosen.devices[chosen.currentDevice].type, c.warning ? DeviceType::Ref : DeviceType::Hal);
    EXPECT_TRUE(result.windowed);
  }
}

TEST(BuildDeviceList, NoDeviceThatCanWindowFailsStartUp) {
  FakeAdapter adapter = standardAdapter();
  // Both flags must go: with REF still able to window, the list would succeed with a warning
  // instead.
  adapter.halCaps.canRenderWindowed = adapter.refCaps.canRenderWindowed = false;
  EXPECT_EQ(build({adapter}).failure, kErrorNoWindowableDevice);
}

TEST(BuildDeviceList, ADepthBufferNeedsADepthFormat) {
  FakeAdapter adapter = standardAdapter();
  DeviceRequirements requirements;
  requirements.useDepthBuffer = true;
  const DeviceListResult withDepth = build({adapter}, requirements);
  ASSERT_EQ(withDepth.failure, 0u);
  EXPECT_EQ(withDepth.adapters[0].devices[0].modes[0].depthFormat, Format::D16);
  // No depth format means that no mode qualifies, so the adapter ends up empty and the failure is
  // the same as for modes that are too small.
  adapter.depthFormats.clear();
  EXPECT_EQ(build({adapter}, requirements).failure, kErrorNoCompatibleDevices);
}

TEST(FindDepthFormat, TakesTheFirstFormatTheMinimumsAllow) {
  struct Case {
    const char* name;
    int minDepth, minStencil;
    std::set<Format> supported;
    std::optional<Format> expected;
  };
  const std::set<Format> all{Format::D16, Format::D15S1, Format::D24X8, Format::D24S8, Format::D24X4S4, Format::D32};
  // The results fix the order of the search: D24X8 comes before D24S8, and D24S8 before D24X4S4.
  // For 15 depth and 1 stencil bits, D16 is deep enough but has no stencil, so D15S1 is taken; 9
  // stencil bits are more than any of these formats holds.
  const Case cases[] = {
      {"Sixteen", 16, 0, all, Format::D16},
      {"OneStencilBit", 15, 1, all, Format::D15S1},
      {"TwentyFourBits", 24, 0, all, Format::D24X8},
      {"EightStencilBits", 16, 8, all, Format::D24S8},
      {"FourStencilBitsPreferD24S8", 24, 4, all, Format::D24S8},
      {"FourStencilBitsOnlyX4S4", 24, 4, {Format::D24X4S4}, Format::D24X4S4},
      {"ThirtyTwo", 32, 0, all, Format::D32},
      {"TooManyStencilBits", 16, 9, all, std::nullopt},
      {"NothingSupported", 16, 0, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAdapter adapter = standardAdapter();
    adapter.depthFormats = c.supported;
    const FakeDirect3D d3d({adapter});
    EXPECT_EQ(findDepthFormat(d3d, 0, DeviceType::Hal, Format::X8R8G8B8, c.minDepth, c.minStencil), c.expected);
  }
}

} // namespace
} // namespace nibbla
