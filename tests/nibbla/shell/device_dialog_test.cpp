/*
 * Drives the device dialog against a fake Direct3D and checks what it lists, which controls it
 * enables and what it stores. The fixture runs buildDeviceList() for each test and keeps the
 * records, the current adapter and the window flag, which the tests hand to their dialogs. apply()
 * is the step that writes a choice back to those three variables. The last test adds the view,
 * which draws on a headless window and turns key events into outcomes.
 */
#include "nibbla/shell/device_dialog.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "nibbla/shell/device_dialog_view.h"
#include "tests/nibbla/shell/fake_direct3d.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using nibbla_platform::Format;
using test::FakeAdapter;
using test::FakeDirect3D;
using test::standardAdapter;

// Two adapters; the second's hardware device cannot render into a window,
// and the first offers 4 samples in 32-bit full screen.
class DeviceDialogTest : public ::testing::Test {
protected:
  DeviceDialogTest() : d3d(makeAdapters()) {
    DeviceListResult list = buildDeviceList(d3d, {});
    adapters = std::move(list.adapters);
    currentAdapter = list.currentAdapter;
    windowed = list.windowed;
  }
  static std::vector<FakeAdapter> makeAdapters() {
    FakeAdapter first = standardAdapter();
    // Added last but sorted first, so the mode list becomes 0: 1024 x 768 x 16, 1: 800 x 600 x 32,
    // 2: 1024 x 768 x 32. The indexes passed to chooseMode() depend on that order.
    first.modes.push_back({1024, 768, 60, Format::R5G6B5});
    first.multiSamples = {0, 4};
    FakeAdapter second = standardAdapter();
    second.description = "Second adapter";
    // REF keeps its own caps and can still render into a window, so changing the device on this
    // adapter also changes the window choice.
    second.halCaps.canRenderWindowed = false;
    return {first, second};
  }

  FakeDirect3D d3d;
  std::vector<AdapterRecord> adapters;
  int currentAdapter = 0;
  bool windowed = false;
};

TEST_F(DeviceDialogTest, ListsFollowTheChosenAdapterAndDevice) {
  DeviceDialog dialog(adapters, currentAdapter, windowed, d3d);
  EXPECT_EQ(dialog.adapterNames(), (std::vector<std::string>{"Fake adapter", "Second adapter"}));
  EXPECT_EQ(dialog.deviceNames(), (std::vector<std::string>{"HAL", "REF"}));
  EXPECT_EQ(dialog.modeNames(),
            (std::vector<std::string>{"1024 x 768 x 16", "800 x 600 x 32", "1024 x 768 x 32"}));
  EXPECT_TRUE(dialog.windowedEnabled());
  EXPECT_FALSE(dialog.modeListEnabled()) << "windowed";
  EXPECT_FALSE(dialog.multiSampleEnabled()) << "the desktop window allows no multisampling";

  dialog.chooseWindowed(false);
  EXPECT_TRUE(dialog.modeListEnabled());
  EXPECT_EQ(dialog.multiSampleNames(), (std::vector<std::string>{"none", "4 samples"}));
  EXPECT_TRUE(dialog.multiSampleEnabled());
  EXPECT_EQ(dialog.multiSampleIndex(), 0);

  dialog.chooseAdapter(1);
  EXPECT_FALSE(dialog.windowedEnabled()) << "its hardware device cannot render into a window";
  EXPECT_FALSE(dialog.choice().windowed) << "takes the device's own window flag";
  dialog.chooseWindowed(true);
  EXPECT_FALSE(dialog.choice().windowed) << "the disabled button does nothing";
  dialog.chooseDevice(1);
  EXPECT_TRUE(dialog.choice().windowed) << "the reference device starts windowed";
}

TEST_F(DeviceDialogTest, OkStoresTheChoiceOnlyWhenSomethingChanged) {
  // Built from the same three values that apply() receives, so an untouched dialog has nothing to
  // store and answers false.
  DeviceDialog unchanged(adapters, currentAdapter, windowed, d3d);
  EXPECT_FALSE(unchanged.apply(adapters, currentAdapter, windowed));

  DeviceDialog dialog(adapters, currentAdapter, windowed, d3d);
  dialog.chooseWindowed(false);
  dialog.chooseMode(2);
  // Index 1 in the list "none", "4 samples"; the record receives the sample count 4, not the
  // index.
  dialog.chooseMultiSample(1);
  ASSERT_TRUE(dialog.apply(adapters, currentAdapter, windowed));
  EXPECT_FALSE(windowed);
  const DeviceRecord& device = adapters[0].devices[adapters[0].currentDevice];
  EXPECT_EQ(device.currentMode, 2);
  EXPECT_EQ(device.multiSample, 4);
  EXPECT_FALSE(device.windowed);
}

TEST_F(DeviceDialogTest, ViewDrawsTheDialogAndAnswersEnterAndEscape) {
  auto window = test_support::openHeadlessWindow(640, 480);
  DeviceDialog dialog(adapters, currentAdapter, windowed, d3d);
  DeviceDialogView view;
  // A window that sizes itself to its contents shows from its second frame.
  for (int frame = 0; frame < 2; ++frame) {
    window->beginFrame();
    EXPECT_FALSE(view.frame(dialog, {}, 640, 480, window->viewport()));
  }
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "device_dialog");
  int lit = 0;
  // Every fourth pixel gives 90 columns x 45 rows = 4050 samples. Each one whose three channels
  // sum to more than 30 adds one, so the limit of 1000 asks for about a quarter of the area to be
  // lit.
  for (int y = 150; y < 330; y += 4)
    for (int x = 140; x < 500; x += 4) lit += image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2] > 30;
  EXPECT_GT(lit, 1000) << "the dialog covers the middle of the screen";

  // One event object serves both keys. Escape still gets Cancel after Enter got Ok, so the view
  // must not hold on to its earlier answer.
  platform::InputEvent key;
  key.type = platform::InputEvent::Type::Key;
  key.down = true;
  key.key = SDLK_RETURN;
  EXPECT_EQ(view.frame(dialog, {key}, 640, 480, window->viewport()), DialogOutcome::Ok);
  key.key = SDLK_ESCAPE;
  EXPECT_EQ(view.frame(dialog, {key}, 640, 480, window->viewport()), DialogOutcome::Cancel);
}

} // namespace
} // namespace nibbla
