/*
 * Checks the text format of recorded input in both directions. One test writes a recording from a
 * header and its frames, parses it and expects the same events and clock back. The other feeds
 * damaged texts to the parser and expects a ReplayError that gives the file name and the line at
 * fault.
 */
#include "platform/common/replay_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {
using namespace std::string_view_literals;

// Builds a key event; the fields not set here keep their defaults, so events can be compared
// whole.
InputEvent key(int32_t code, bool down, uint16_t mods = 0) {
  InputEvent e;
  e.type = InputEvent::Type::Key;
  e.key = code;
  e.down = down;
  e.modifiers = mods;
  return e;
}

TEST(ReplayFile, RoundTripKeepsEveryEventAndExactClock) {
  InputEvent mouse;
  mouse.x = 400;
  mouse.y = 300;
  mouse.dx = -3;
  mouse.dy = 7;
  InputEvent button;
  button.type = InputEvent::Type::Button;
  button.button = 3;
  button.down = true;
  InputEvent wheel;
  wheel.type = InputEvent::Type::Wheel;
  wheel.dy = -2;
  InputEvent text;
  text.type = InputEvent::Type::Text;
  // The percent sign matters because the format uses it to start an escape, and the umlaut and
  // sharp s take more than one byte each.
  text.text = "Größe 100%";
  InputEvent close;
  close.type = InputEvent::Type::Window;
  close.window = InputEvent::Window::Close;

  Replay original{"vorla", "0.1.0", 42, {}};
  original.frames.push_back({0, 0.0, {mouse}});
  original.frames.push_back({1, 1000.0 / 60.0, {button, key(SDLK_F2, true, KMOD_LSHIFT), key(SDLK_KP_PLUS, false)}});
  // The extra 1e-9 ms would vanish if the clock were written with only a few decimals, and the
  // exact comparison below would then fail.
  original.frames.push_back({2, 2000.0 / 60.0 + 1e-9, {wheel, text, close}});

  // The header comes once and each frame is formatted on its own, so a recording can be built up
  // by appending.
  std::string file = formatReplayHeader(original.program, original.version, original.seed);
  for (const ReplayFrame& f : original.frames) file += formatReplayFrame(f);
  const Replay parsed = parseReplay(file, "round.replay");

  EXPECT_EQ(parsed.program, "vorla");
  EXPECT_EQ(parsed.version, "0.1.0");
  EXPECT_EQ(parsed.seed, 42u);
  // Stops here on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(parsed.frames.size(), original.frames.size());
  for (size_t i = 0; i < parsed.frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parsed.frames[i].frame, original.frames[i].frame);
    EXPECT_EQ(parsed.frames[i].clockMs, original.frames[i].clockMs); // exact, not near
    EXPECT_EQ(parsed.frames[i].events, original.frames[i].events);
  }
}

TEST(ReplayFile, MalformedFilesNameTheLine) {
  struct Case {
    const char* name;
    std::string_view text;
    int line;
  };
  const Case cases[] = {
      {"Empty", "", 0},
      {"NoHeader", "0 clock 0\n", 1},
      {"BadSeed", "replay vorla 1 seed x\n", 1},
      {"EventBeforeClock", "replay vorla 1 seed 1\n0 mouse 1 2 0 0\n", 2},
      {"UnknownEvent", "replay vorla 1 seed 1\n0 clock 0\n0 jump 1\n", 3},
      {"UnknownKey", "replay vorla 1 seed 1\n0 clock 0\n0 key NoSuchKey down\n", 3},
      {"BadButtonState", "replay vorla 1 seed 1\n0 clock 0\n0 button left sideways\n", 3},
      {"ShortMouse", "replay vorla 1 seed 1\n0 clock 0\n0 mouse 1 2\n", 3},
      {"FramesGoBack", "replay vorla 1 seed 1\n\n5 clock 0\n4 clock 1\n", 4},
      {"ClockGoesBack", "replay vorla 1 seed 1\n0 clock 5\n1 clock 4\n", 3},
      {"NegativeClock", "replay vorla 1 seed 1\n0 clock -1\n", 2},
      {"TruncatedEscape", "replay vorla 1 seed 1\n0 clock 0\n0 text ab%4\n", 3},
      {"BinaryJunk", "replay vorla 1 seed 1\n0 clock 0\n\0\0\n"sv, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseReplay(c.text, "bad.replay");
      ADD_FAILURE() << "parsed without error";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.replay:"), std::string::npos);
    }
  }
}

} // namespace
} // namespace platform
