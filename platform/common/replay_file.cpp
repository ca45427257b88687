/*
 * Turns recorded input into lines of text and back. parseReplay cuts the text into lines and
 * words, reads the header and clock lines itself and hands every other line to parseEvent;
 * ReplayWriter goes the other way through formatReplayHeader, formatReplayFrame and formatEvent.
 * Both directions share the name tables and the token escapes, so a change to the format must be
 * made on both sides. A clock line opens a frame, and the event lines after it belong to that
 * frame.
 */
#include "platform/common/replay_file.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/common/escaped_text.h"

namespace platform {
namespace {

// Key names and text may hold spaces: they are written percent-encoded.
std::string encodeToken(std::string_view raw) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : raw) {
    // A raw space or line break would split the token when it is read back, and a raw % would look
    // like an escape. Bytes from 0x7F up are escaped too, so the two UTF-8 bytes C3 A9 become
    // %C3%A9 and the file stays plain ASCII.
    if (c <= ' ' || c == '%' || c >= 0x7F) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool decodeToken(std::string_view token, std::string& out) {
  out.clear();
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    // Two digits must follow the %. In "%20" i + 2 is 2 and the size 3, which passes; "%2" has
    // size 2 and is refused.
    if (i + 2 >= token.size()) return false;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(token.data() + i + 1, token.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no hex digit, so "%2g" yields 2 without an
    // error; comparing the end pointer catches it.
    if (ec != std::errc() || end != token.data() + i + 3) return false;
    out += static_cast<char>(value);
    i += 2;
  }
  return true;
}

struct Modifier {
  const char* name;
  uint16_t bits;
};
// Only the left-hand bits are listed. SDL puts the right-hand bit of each pair one place higher,
// which formatEvent relies on.
constexpr Modifier kModifiers[] = {
    {"shift", KMOD_LSHIFT}, {"ctrl", KMOD_LCTRL}, {"alt", KMOD_LALT}, {"gui", KMOD_LGUI}};

// The index is SDL's button number, starting at 1. Slot 0 is a filler that parseEvent never
// compares with.
constexpr const char* kButtons[] = {"", "left", "middle", "right", "x1", "x2"};

struct WindowName {
  const char* name;
  InputEvent::Window value;
};
constexpr WindowName kWindowNames[] = {{"close", InputEvent::Window::Close},
                                       {"focus-lost", InputEvent::Window::FocusLost},
                                       {"focus-gained", InputEvent::Window::FocusGained},
                                       {"minimized", InputEvent::Window::Minimized},
                                       {"restored", InputEvent::Window::Restored}};

// The words are views into the line, so the replay text must outlive them. Counting '\r' as a
// blank lets files with Windows line ends parse, and runs of blanks give no empty words.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// One line's words together with the place to blame for them, so that every check ends in a
// ReplayError with file and line. It keeps a reference to the file name and views of the text, and
// so must not outlive either.
class LineParser {
public:
  LineParser(const std::string& file, int line, std::vector<std::string_view> words)
      : m_file(file), m_line(line), m_words(std::move(words)) {}

  [[noreturn]] void fail(const std::string& what) const { throw ReplayError(m_file, m_line, what); }

  size_t count() const { return m_words.size(); }
  std::string_view word(size_t i) const {
    if (i >= m_words.size()) fail("line ends too early");
    return m_words[i];
  }

  template <typename T> T number(size_t i, const char* what) const {
    const std::string_view w = word(i);
    T value{};
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // The whole word has to be the number: "12x" stops early and fails, and so does "-1" when T is
    // unsigned.
    if (ec != std::errc() || end != w.data() + w.size()) fail(std::string("bad ") + what + " '" + escapedText(w) + "'");
    return value;
  }

  void expectCount(size_t n) const {
    if (m_words.size() != n) fail("expected " + std::to_string(n) + " words, found " + std::to_string(m_words.size()));
  }

private:
  const std::string& m_file;
  int m_line;
  std::vector<std::string_view> m_words;
};

bool parseDown(const LineParser& p, size_t i) {
  const std::string_view w = p.word(i);
  if (w == "down") return true;
  if (w == "up") return false;
  p.fail("expected 'down' or 'up', found '" + escapedText(w) + "'");
}

// Reads the event from word 1 on; word 0 is the frame number, which parseReplay has already
// checked. Fixed-size kinds check their word count first, so leftover words are an error and not
// silently dropped.
InputEvent parseEvent(const LineParser& p) {
  const std::string_view kind = p.word(1);
  InputEvent e;
  if (kind == "mouse") {
    p.expectCount(6);
    e.type = InputEvent::Type::Mouse;
    e.x = p.number<int>(2, "x");
    e.y = p.number<int>(3, "y");
    e.dx = p.number<int>(4, "dx");
    e.dy = p.number<int>(5, "dy");
  } else if (kind == "button") {
    p.expectCount(4);
    e.type = InputEvent::Type::Button;
    const std::string_view name = p.word(2);
    for (int b = 1; b < 6; ++b)
      if (name == kButtons[b]) e.button = b;
    // Button 0 means that no name in the table matched.
    if (e.button == 0) p.fail("unknown button '" + escapedText(name) + "'");
    e.down = parseDown(p, 3);
  } else if (kind == "wheel") {
    p.expectCount(4);
    e.type = InputEvent::Type::Wheel;
    e.dx = p.number<int>(2, "wheel x");
    e.dy = p.number<int>(3, "wheel y");
  } else if (kind == "key") {
    // Keys take any number of modifiers after "down" or "up", so only the minimum of four words is
    // checked here.
    if (p.count() < 4) p.fail("line ends too early");
    e.type = InputEvent::Type::Key;
    std::string name;
    if (!decodeToken(p.word(2), name)) p.fail("bad escape in key name");
    e.key = SDL_GetKeyFromName(name.c_str());
    if (e.key == SDLK_UNKNOWN) p.fail("unknown key '" + escapedText(name) + "'");
    e.down = parseDown(p, 3);
    for (size_t i = 4; i < p.count(); ++i) {
      bool known = false;
      for (const Modifier& m : kModifiers)
        if (p.word(i) == m.name) {
          e.modifiers |= m.bits;
          known = true;
        }
      // A misspelt modifier stops the parse; skipping it would replay a different key press.
      if (!known) p.fail("unknown key modifier '" + escapedText(p.word(i)) + "'");
    }
  } else if (kind == "text") {
    p.expectCount(3);
    e.type = InputEvent::Type::Text;
    if (!decodeToken(p.word(2), e.text)) p.fail("bad escape in text");
  } else if (kind == "window") {
    p.expectCount(3);
    e.type = InputEvent::Type::Window;
    bool known = false;
    for (const WindowName& w : kWindowNames)
      if (p.word(2) == w.name) {
        e.window = w.value;
        known = true;
      }
    if (!known) p.fail("unknown window event '" + escapedText(p.word(2)) + "'");
  } else {
    p.fail("unknown event '" + escapedText(kind) + "'");
  }
  return e;
}

// The shortest text that reads back to exactly the same double, so a replayed
// clock never lands on the other side of a millisecond boundary.
std::string formatNumber(double ms) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, ms);
  // The shortest form of a double fits easily in 64 characters, so the "0" is only a fallback.
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The mirror of parseEvent: names and word order must match what it reads.
std::string formatEvent(uint64_t frame, const InputEvent& e) {
  std::string line = std::to_string(frame) + " ";
  switch (e.type) {
  case InputEvent::Type::Mouse:
    line += "mouse " + std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.dx) + " " +
            std::to_string(e.dy);
    break;
  case InputEvent::Type::Button:
    // The range check keeps the index inside the table.
    line += std::string("button ") + kButtons[e.button >= 1 && e.button <= 5 ? e.button : 1] +
            (e.down ? " down" : " up");
    break;
  case InputEvent::Type::Wheel:
    line += "wheel " + std::to_string(e.dx) + " " + std::to_string(e.dy);
    break;
  case InputEvent::Type::Key:
    line += "key " + encodeToken(SDL_GetKeyName(e.key)) + (e.down ? " down" : " up");
    // Shifting by one also tests the right-hand key, so right shift is written as plain "shift"
    // and reads back as KMOD_LSHIFT.
    for (const Modifier& m : kModifiers)
      if (e.modifiers & (m.bits | (m.bits << 1))) line += std::string(" ") + m.name;
    break;
  case InputEvent::Type::Text:
    line += "text " + encodeToken(e.text);
    break;
  case InputEvent::Type::Window:
    for (const WindowName& w : kWindowNames)
      if (w.value == e.window) line += std::string("window ") + w.name;
    break;
  }
  return line + "\n";
}

} // namespace

Replay parseReplay(std::string_view text, const std::string& fileName) {
  Replay replay;
  int lineNumber = 0;
  bool haveHeader = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its line break.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (line.find('\0') != std::string_view::npos) throw ReplayError(fileName, lineNumber, "not a text file");
    std::vector<std::string_view> words = splitWords(line);
    // Blank lines and comments are skipped after counting, so error messages still give the line
    // an editor shows.
    if (words.empty() || words[0].starts_with('#')) continue;
    LineParser p(fileName, lineNumber, std::move(words));

    if (!haveHeader) {
      if (p.word(0) != "replay") p.fail("not a replay file (it must start with 'replay PROGRAM VERSION seed N')");
      p.expectCount(5);
      if (p.word(3) != "seed") p.fail("expected 'seed' in the header");
      replay.program = std::string(p.word(1));
      replay.version = std::string(p.word(2));
      replay.seed = p.number<uint64_t>(4, "seed");
      haveHeader = true;
      continue;
    }

    const uint64_t frame = p.number<uint64_t>(0, "frame number");
    if (p.word(1) == "clock") {
      p.expectCount(3);
      const std::string_view w = p.word(2);
      double ms = 0;
      const auto [e, ec] = std::from_chars(w.data(), w.data() + w.size(), ms);
      // from_chars also accepts "inf" and "nan", which the finite check refuses.
      if (ec != std::errc() || e != w.data() + w.size() || !std::isfinite(ms) || ms < 0)
        p.fail("bad clock '" + escapedText(w) + "'");
      if (!replay.frames.empty()) {
        const ReplayFrame& last = replay.frames.back();
        // Frame numbers must rise strictly, so a second clock line for one frame is an error.
        // Clock times may repeat: two frames can share a time, but none may go back.
        if (frame <= last.frame) p.fail("frame numbers must increase");
        if (ms < last.clockMs) p.fail("clock runs backwards");
      }
      replay.frames.push_back({frame, ms, {}});
      continue;
    }
    // Events go to the newest frame only. After "3 clock 50", a line starting with 2 or 4 is
    // refused.
    if (replay.frames.empty() || replay.frames.back().frame != frame)
      p.fail("event for frame " + std::to_string(frame) + " comes before that frame's clock line");
    replay.frames.back().events.push_back(parseEvent(p));
  }
  // Reached when the text is empty or holds nothing but blanks and comments.
  if (!haveHeader) throw ReplayError(fileName, lineNumber, "empty replay file");
  return replay;
}

// Program and version are written unescaped, and parseReplay wants exactly five words, so neither
// may contain blanks.
std::string formatReplayHeader(const std::string& program, const std::string& version, uint64_t seed) {
  return "replay " + program + " " + version + " seed " + std::to_string(seed) + "\n";
}

std::string formatReplayFrame(const ReplayFrame& frame) {
  // The clock line goes first because parseReplay takes no event before it.
  std::string out = std::to_string(frame.frame) + " clock " + formatNumber(frame.clockMs) + "\n";
  for (const InputEvent& e : frame.events) out += formatEvent(frame.frame, e);
  return out;
}

bool ReplayWriter::open(const std::string& path, const std::string& program, const std::string& version,
                        uint64_t seed, std::string& error) {
  m_error.clear();
  return m_file.open(path, error) && m_file.append(formatReplayHeader(program, version, seed), error);
}

void ReplayWriter::write(const ReplayFrame& frame) {
  if (m_file.isOpen()) m_file.append(formatReplayFrame(frame), m_error);
}

bool ReplayWriter::close(std::string& error) {
  // A recorder that was never opened has no stored error and closes successfully, so Session can
  // call this in every run.
  if (!m_file.isOpen()) {
    error = m_error;
    return m_error.empty();
  }
  return m_file.commit(error);
}

} // namespace platform
