// The widgets' behaviour under the pointer, the buttons and the keys.
#include <gtest/gtest.h>

#include "nibbla/ui/screen.h"
#include "tests/nibbla/ui/ui_fixture.h"

namespace nibbla {
namespace {

constexpr float kFrame = 1.0f / 60;

// Shared parts for the widget and screen tests. input hands out pointers to keys and guard, so a
// screen reads the keys as they stand at the update and writes the guard back here; tests set
// guard to 0 by hand to let the next key through.
struct WidgetBench {
  std::filesystem::path data = test::writeMenuSwatches("widget_test");
  WidgetImages images{nullptr, nullptr, {data, {}}};
  BitmapFont font = test::halfWidthFont();
  HeldKeys keys;
  float guard = 0;

  ScreenInput input(float x, float y, bool pressed = false, bool released = false) {
    ScreenInput in;
    in.seconds = kFrame;
    in.pointerX = x;
    in.pointerY = y;
    in.pressed = pressed;
    in.released = released;
    in.keys = &keys;
    in.keyGuard = &guard;
    return in;
  }
  Widget& addCheckBox(Screen& screen, int x, int y) {
    Widget& box = screen.addPicture();
    box.load(images, "check_free.int", kAlphaBlend, kCheckBox, 1, 2, 1);
    box.setGeometry(x, y, 40, 40, 0.5f, 0xFFFFFF00);
    return box;
  }
};

// All four edges are shut out: with this geometry the inside is 100 < x < 150 and 200 < y < 240. A
// widget without a loaded picture still lights up under the pointer.
TEST(Widget, APointerOnTheEdgeIsOutside) {
  Widget widget;
  widget.setGeometry(100, 200, 50, 40, 0.5f, 0xFFFFFFFF);
  struct Case {
    const char* name;
    float x, y;
    bool inside;
  };
  for (const Case c : {Case{"LeftEdge", 100, 220, false}, Case{"RightEdge", 150, 220, false},
                       Case{"TopEdge", 120, 200, false}, Case{"BottomEdge", 120, 240, false},
                       Case{"JustInsideTopLeft", 100.5f, 200.5f, true}, Case{"Middle", 125, 220, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(widget.contains(c.x, c.y), c.inside);
    widget.update(c.x, c.y, kFrame, false);
    EXPECT_EQ(widget.colour == kHighlight, c.inside);
  }
}

TEST(Widget, PicturesAnimateByStateAndNeverHighlight) {
  WidgetBench bench;
  // The unnamed stream is closed at the end of this statement, so the file is complete before load
  // reads it.
  std::ofstream(bench.data / "int" / "anim.int") << "onFree a.png b.png onMouse c.png";
  Widget widget;
  widget.load(bench.images, "anim.int", kAlphaBlend, kPicture, 1, 2, 1);
  widget.setGeometry(0, 0, 100, 100, 0.5f, 0xFFFFFFFF);
  EXPECT_EQ(widget.image, "a.png");
  // One step of 0.11 s is enough to move from a.png to b.png. Pointing at the widget then switches
  // to the onMouse picture, while the colour stays white.
  widget.update(500, 500, 0.11f, false);
  EXPECT_EQ(widget.image, "b.png");
  widget.update(50, 50, kFrame, false);
  EXPECT_EQ(widget.image, "c.png");
  EXPECT_EQ(widget.colour, glm::vec4(1, 1, 1, 1));
  widget.update(500, 500, kFrame, false);
  EXPECT_EQ(widget.state, kFree);
}

TEST(Screen, TheFirstUpdateIgnoresAPendingClick) {
  WidgetBench bench;
  Screen screen;
  int clicks = 0;
  TextButton& button = screen.addTextButton();
  button.setup("Go", 100, 100, 0, 20, 20, 255, 255, 0, 255, BitmapFont::Left, &bench.font);
  button.setCallback([&] { ++clicks; });
  screen.update(bench.input(105, 110, true, true));
  EXPECT_EQ(clicks, 0);
  screen.update(bench.input(105, 110, false, true));
  EXPECT_EQ(clicks, 1);
}

TEST(Screen, ACheckBoxTogglesOnReleaseAndTwiceReturns) {
  WidgetBench bench;
  Screen screen;
  Widget& box = bench.addCheckBox(screen, 300, 300);
  screen.update(bench.input(0, 0)); // the skipped first update
  screen.update(bench.input(320, 320, true, false));
  EXPECT_FALSE(box.checked) << "toggled on press";
  screen.update(bench.input(320, 320, false, true));
  EXPECT_TRUE(box.checked);
  EXPECT_TRUE(box.changed);
  EXPECT_EQ(box.freeImages, std::vector<std::string>{"full.png"});
  screen.update(bench.input(320, 320));
  EXPECT_FALSE(box.changed) << "changed lasts one update";
  screen.update(bench.input(320, 320, true, false));
  screen.update(bench.input(320, 320, false, true));
  EXPECT_FALSE(box.checked);
  EXPECT_EQ(box.freeImages, std::vector<std::string>{"empty.png"});
}

TEST(Screen, ARadioGroupKeepsOneChecked) {
  WidgetBench bench;
  Screen screen;
  std::vector<Widget*> radios;
  for (int i = 0; i < 3; ++i) {
    Widget& radio = screen.addRadioButton(0);
    radio.load(bench.images, i == 0 ? "radio_full.int" : "radio_free.int", kAlphaBlend, kRadioButton, 1, 2, 1);
    radio.setGeometry(100, 100 + 50 * i, 40, 40, 0.5f, 0xFFFFFF00);
    radio.checked = i == 0;
    radios.push_back(&radio);
  }
  Widget& other = screen.addRadioButton(1); // another group is left alone
  other.load(bench.images, "radio_full.int", kAlphaBlend, kRadioButton, 1, 2, 1);
  other.setGeometry(500, 100, 40, 40, 0.5f, 0xFFFFFF00);
  other.checked = true;
  screen.update(bench.input(0, 0));
  // The second click on 1 finds it already checked. Unlike a check box it must stay so, or the
  // group would be left with none.
  for (int pick : {2, 1, 1}) {
    SCOPED_TRACE(pick);
    screen.update(bench.input(120, 120.0f + 50 * pick, false, true));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i]->checked, i == pick) << i;
    EXPECT_TRUE(other.checked);
  }
  // Button 0 started with the full picture; losing the check to another button must change its
  // picture as well as its flag.
  EXPECT_EQ(radios[0]->freeImages, std::vector<std::string>{"empty.png"});
}

TEST(Screen, TabMovesTheFocusWithTheKeyGuard) {
  WidgetBench bench;
  Screen screen;
  std::vector<EditBox*> boxes;
  for (int i = 0; i < 3; ++i) {
    EditBox& box = screen.addEditBox();
    box.setGeometry(100, 100 + 60 * i, 300, 40, 0.5f, 0xFFFFFFFF);
    box.setFont(&bench.font);
    boxes.push_back(&box);
  }
  boxes[0]->focused = true;
  screen.update(bench.input(0, 0));
  bench.keys.set(HeldKeys::kTab, true);
  // Gives the index of the focused box, or -1 when none or more than one has the focus, so each
  // check also proves that the old box let go.
  auto focus = [&] {
    int focused = -1, count = 0;
    for (int i = 0; i < 3; ++i)
      if (boxes[i]->focused) focused = i, ++count;
    return count == 1 ? focused : -1;
  };
  screen.update(bench.input(0, 0));
  EXPECT_EQ(focus(), 1);
  EXPECT_FLOAT_EQ(bench.guard, kKeyGuardSeconds);
  screen.update(bench.input(0, 0));
  EXPECT_EQ(focus(), 1) << "the guard holds a held Tab";
  bench.guard = 0;
  screen.update(bench.input(0, 0));
  EXPECT_EQ(focus(), 2);
  bench.guard = 0;
  screen.update(bench.input(0, 0));
  EXPECT_EQ(focus(), 0) << "after the last comes the first";
  // A click focuses a box and takes the focus from the others.
  bench.keys.set(HeldKeys::kTab, false);
  // The boxes start at y = 100, 160 and 220 and are 40 high, so 240 is in the middle of the third.
  screen.update(bench.input(200, 240, false, true));
  EXPECT_EQ(focus(), 2);
}

TEST(Screen, ArrowsChooseAmongTheButtonsThatActAndEnterPressesTheChoice) {
  WidgetBench bench;
  Screen screen;
  std::vector<std::string> pressed;
  auto addButton = [&](const std::string& text, float y, bool acts) -> TextButton& {
    TextButton& button = screen.addTextButton();
    button.setup(text, 500, y, 0, 40, 40, 255, 255, 0, 255, BitmapFont::Centre, &bench.font);
    // text is captured by copy because the string behind the parameter is gone once addButton has
    // returned, while the callback runs later.
    if (acts) button.setCallback([&pressed, text] { pressed.push_back(text); });
    return button;
  };
  TextButton& first = addButton("New Game", 210, true);
  addButton("a label", 270, false);
  TextButton& last = addButton("Exit", 330, true);
  bool pageSawEnter = false;
  screen.callback = [&](const ScreenInput& in) {
    // The page asks for Enter after the buttons have had their turn, so this gives false once a
    // chosen button has taken the key.
    pageSawEnter = takeGuardedKey(in, HeldKeys::kEnter);
    return 0;
  };
  screen.update(bench.input(0, 0));
  // Sends one key for one update. Clearing the guard lets it act, and releasing it afterwards
  // keeps it out of the next update. The pointer at 0, 0 is off the buttons, so the highlight
  // comes from the keys.
  const auto frameWith = [&](int key) {
    bench.guard = 0;
    bench.keys.set(key, true);
    screen.update(bench.input(0, 0));
    bench.keys.set(key, false);
  };

  frameWith(HeldKeys::kEnter);
  EXPECT_TRUE(pressed.empty()) << "nothing is chosen before an arrow key";
  EXPECT_TRUE(pageSawEnter);
  frameWith(HeldKeys::kDown);
  EXPECT_EQ(first.colour, TextButton::kHighlightColour);
  frameWith(HeldKeys::kDown);
  EXPECT_EQ(last.colour, TextButton::kHighlightColour) << "labels are passed over";
  EXPECT_EQ(first.colour, first.baseColour);
  frameWith(HeldKeys::kDown);
  EXPECT_EQ(first.colour, TextButton::kHighlightColour) << "after the last comes the first";
  // Up from the first button goes round to the last, Exit, which Enter then presses.
  frameWith(HeldKeys::kUp);
  frameWith(HeldKeys::kEnter);
  EXPECT_EQ(pressed, std::vector<std::string>{"Exit"});
  EXPECT_FALSE(pageSawEnter) << "the chosen button took the Enter";
}

TEST(Screen, TabDoesNothingWithOneEditBox) {
  WidgetBench bench;
  Screen screen;
  EditBox& box = screen.addEditBox();
  box.focused = true;
  screen.update(bench.input(0, 0));
  bench.keys.set(HeldKeys::kTab, true);
  screen.update(bench.input(0, 0));
  EXPECT_TRUE(box.focused);
  // With nowhere to move the focus, Tab is not taken, so the guard stays at 0.
  EXPECT_EQ(bench.guard, 0);
}

struct EditBench : WidgetBench {
  EditBox box;
  EditBench() {
    box.setGeometry(100, 100, 300, 40, 0.5f, 0xFFFFFFFF); // room for 240 units: 24 half-width glyphs of 20
    box.setFont(&font);
    box.focused = true;
  }
  // Updates the box directly, not through a Screen, so no first update is skipped and a held key
  // can type in the very first frame.
  void frames(int n) {
    for (int i = 0; i < n; ++i) box.update(0, 0, kFrame, false, keys);
  }
};

TEST(EditBox, AHeldKeyTypesEveryFifteenHundredths) {
  EditBench bench;
  bench.keys.set('a', true);
  bench.frames(1);
  EXPECT_EQ(bench.box.text(), "a");
  bench.frames(8); // 0.133 s later
  EXPECT_EQ(bench.box.text(), "a");
  bench.frames(2); // 0.167 s
  EXPECT_EQ(bench.box.text(), "aa");
  bench.keys.set('a', false);
  bench.keys.set('b', true);
  bench.keys.set(HeldKeys::kLeftShift, true);
  bench.frames(10);
  EXPECT_EQ(bench.box.text(), "aaB");
}

TEST(EditBox, TypingStopsAtTheWidthButBackspaceWorks) {
  EditBench bench;
  bench.keys.set('w', true);
  // Ten seconds at 0.15 s a letter would give over 60 letters, so it is the width, 240 / 10 = 24
  // glyphs, that ends the text.
  bench.frames(60 * 10);
  EXPECT_EQ(bench.box.text(), std::string(24, 'w'));
  bench.keys.set('w', false);
  bench.keys.set(HeldKeys::kBackspace, true);
  bench.frames(1);
  EXPECT_EQ(bench.box.text().size(), 23u);
  // Removing the other 23 letters takes about 3.5 s; for the rest of the ten seconds backspace
  // works on an empty text, which must stay empty.
  bench.frames(60 * 10);
  EXPECT_EQ(bench.box.text(), "");
}

TEST(EditBox, UnfocusedTypesNothingUntilClicked) {
  EditBench bench;
  bench.box.focused = false;
  bench.keys.set('a', true);
  bench.frames(20);
  EXPECT_EQ(bench.box.text(), "");
  bench.box.update(150, 120, kFrame, true, bench.keys);
  EXPECT_TRUE(bench.box.focused);
  // The click gives the focus before the keys are read, so the held a is typed in the same update.
  EXPECT_EQ(bench.box.text(), "a");
}

struct SliderBench : WidgetBench {
  Slider slider;
  SliderBench() {
    slider.knob.load(images, "pimpochka.int", kAlphaBlend, kSliderKnob, 1, 2, 1);
    slider.knob.setGeometry(630, 265, 25, 30, 0.5f, 0xFFFFFF00);
    slider.track.setGeometry(490, 275, 230, 10, 0.6f, 0xFFAA00F8);
    slider.setRange(490, 720, 0.5f);
  }
  float knobCentre() const { return static_cast<float>(slider.knob.x) + 12.5f; }
  // Presses on the knob, moves to x (frames in between) and releases there.
  void drag(float toX) {
    // A press elsewhere starts no drag, so it is made at the knob's present centre. The height 280
    // is the middle of both knob and track.
    slider.update(knobCentre(), 280, kFrame, true, false);
    slider.update(toX, 280, kFrame, false, false);
    slider.update(toX, 280, kFrame, false, true);
  }
};

TEST(Slider, DraggedPastAnEndItStaysAtTheEnd) {
  struct Case {
    const char* name;
    float toX, value;
  };
  // The value is (x - 490) / 230, held between 0 and 1: 547.5 gives 57.5 / 230 = 0.25, and 990
  // gives 1.
  for (const Case c : {Case{"PastTheRight", 990, 1.0f}, Case{"PastTheLeft", 10, 0.0f}, Case{"Quarter", 547.5f, 0.25f},
                       Case{"RightEnd", 720, 1.0f}}) {
    SCOPED_TRACE(c.name);
    SliderBench bench;
    EXPECT_FLOAT_EQ(bench.slider.value(), 0.5f);
    bench.drag(c.toX);
    EXPECT_FLOAT_EQ(bench.slider.value(), c.value);
    // At value 1 the centre belongs at 720, which puts the knob's left side at 707.5; a knob kept
    // at whole units can be half a unit off, hence the allowance.
    EXPECT_NEAR(bench.knobCentre(), 490 + 230 * c.value, 0.5f);
    // The update with the release ends in idle even in the quarter case, where the pointer is
    // still on the knob. Pointing at it without a drag gives kOver only in a later update.
    EXPECT_EQ(bench.slider.knob.state, Slider::kIdle);
  }
}

TEST(Slider, MovesOnlyWhileDraggedAndCallsBackEveryUpdate) {
  SliderBench bench;
  int calls = 0;
  bench.slider.setCallback([&](Slider&) { ++calls; });
  bench.slider.update(300, 280, kFrame, true, false); // pressed beside the knob
  // The button has not been released, but the press missed the knob, so this move does not drag
  // it. The callback runs in both updates although the value stays the same.
  bench.slider.update(700, 280, kFrame, false, false);
  EXPECT_FLOAT_EQ(bench.slider.value(), 0.5f);
  EXPECT_EQ(calls, 2);
  bench.slider.update(bench.knobCentre(), 280, kFrame, false, false);
  EXPECT_EQ(bench.slider.knob.state, Slider::kOver);
  EXPECT_EQ(bench.slider.knob.colour, kHighlight);
  EXPECT_EQ(bench.slider.knob.image, "knob_lit.png");
}

} // namespace
} // namespace nibbla
