// The options page: switches, volumes, brightness and difficulty take
// effect at once; "Ok" keeps them, "Cancel" (and Esc) puts back what the
// page opened with.
#include <cmath>

#include "nibbla/ui/menu_screens.h"

namespace nibbla {

using namespace nibbla_platform;

namespace {

constexpr uint32_t kYellowArgb = 0xFFFFFF00;
constexpr uint32_t kTrackArgb = 0xFFAA00F8;
// The knob centre's x at value 0 and at value 1; they match the track, which starts at 490 and is
// 230 wide.
constexpr float kSliderLeft = 490, kSliderRight = 720;
// The slider labels end at the tracks' right side; at 35 units our font's
// wider glyphs would run them into the switches on the left.
constexpr float kSliderLabelSize = 26;

// Maps 0..1 to 50..100, so 0.5 gives 75. Because of the floor, 100 is reached only at exactly 1.
int volumeOf(const Slider& slider) { return 50 + static_cast<int>(std::floor(slider.value() * 50)); }

} // namespace

// Builds a knob and its track at height y. The callback runs at the start of each update of the
// visible slider, not just when the knob moves, so it must be cheap and harmless to repeat.
Slider& MenuScreens::addOptionSlider(Screen& screen, int y, float value, std::function<void(Slider&)> onUpdate) {
  Slider& slider = screen.addSlider();
  slider.knob.load(m_images, "pimpochka.int", kAlphaBlend, kSliderKnob, Filter::Point, Filter::Linear, Filter::Point);
  // The x here is provisional: setRange() below moves the knob to its value. It needs the knob's
  // width for that, so the geometry has to be set first.
  slider.knob.setGeometry(630, y, 25, 30, 0.5f, kYellowArgb);
  slider.track.load(m_images, "slider.int", kAlphaBlend, kPicture, Filter::Point, Filter::Linear, Filter::Point);
  slider.track.setGeometry(490, y + 10, 230, 10, 0.6f, kTrackArgb);
  slider.setRange(kSliderLeft, kSliderRight, value);
  slider.setCallback(std::move(onUpdate));
  return slider;
}

void MenuScreens::openOptions() {
  Screen& screen = begin(kOptionsScreen);
  GameOptions& options = m_actions.options();
  // Taken before a control can change anything; "Cancel" restores from it and "Ok" compares the
  // difficulty with it.
  m_optionsCopy = options;
  addBackground(screen, "main_background.int");

  auto addSwitch = [&](const char* label, float labelY, int boxY, bool on, std::function<void()> toggle) {
    addText(screen, label, 225, labelY, 25, kMenuPurple, BitmapFont::Left);
    Widget& box = addImage(screen, on ? "check_full.int" : "check_free.int", kCheckBox, 350, boxY, 40, 40, 0.5f,
                           kYellowArgb);
    // Must match the option at opening: a click flips the option in the callback and the box's own
    // mark in Widget::update(), each separately.
    box.checked = on;
    box.setCallback([toggle = std::move(toggle)](Widget&) { toggle(); });
  };
  addSwitch("Sound on", 200, 190, options.soundOn, [this] {
    GameOptions& o = m_actions.options();
    o.soundOn = !o.soundOn;
  });
  addSwitch("Music on", 255, 250, options.musicOn, [this] {
    GameOptions& o = m_actions.options();
    o.musicOn = !o.musicOn;
    if (!o.musicOn) m_actions.stopMusic();
    else {
      m_actions.startMusic();
      // The volume slider does not pass on its changes while music is off, so the current volume
      // is sent once the music has started.
      m_actions.setMusicVolume(o.musicMixerVolume());
    }
  });

  addText(screen, "Sound volume", 600, 210, kSliderLabelSize, kMenuPurple, BitmapFont::Right);
  // The inverse of volumeOf(): a stored 75 gives 0.5. Slider::setValue() clamps the result, so a
  // stored value below 50 puts the knob at the left end.
  addOptionSlider(screen, 265, (options.soundVolume - 50) / 50.0f,
                  [this](Slider& s) { m_actions.options().soundVolume = volumeOf(s); });
  addText(screen, "Music volume", 600, 320, kSliderLabelSize, kMenuPurple, BitmapFont::Right);
  addOptionSlider(screen, 385, (options.musicVolume - 50) / 50.0f, [this](Slider& s) {
    GameOptions& o = m_actions.options();
    o.musicVolume = volumeOf(s);
    if (o.musicOn) m_actions.setMusicVolume(o.musicMixerVolume());
  });
  addText(screen, "Brightness", 580, 445, kSliderLabelSize, kMenuPurple, BitmapFont::Right);
  addOptionSlider(screen, 500, (options.brightness - 100) / 155.0f, [this](Slider& s) {
    // Maps 0..1 to 100..255; 0.5 gives floor(77.5) + 100 = 177.
    const int brightness = static_cast<int>(std::floor(s.value() * 155)) + 100;
    m_actions.options().brightness = brightness;
    m_actions.applyBrightness(brightness);
  });

  addText(screen, "Hard Level", 230, 340, 35, kMenuPurple, BitmapFont::Left);
  static constexpr const char* kLevels[3] = {"Novice", "Expert", "Master"};
  for (int level = 1; level <= 3; ++level) {
    const int y = 350 + 50 * level;
    // The three buttons share group 0, so Screen::update() unchecks the other two when one becomes
    // checked. Their rows stand at y 400, 450 and 500.
    Widget& radio = screen.addRadioButton(0);
    const bool on = options.difficulty == level;
    radio.load(m_images, on ? "radio_full.int" : "radio_free.int", kAlphaBlend, kRadioButton, Filter::Point,
               Filter::Linear, Filter::Point);
    radio.setGeometry(230, y, 40, 40, 0.5f, kYellowArgb);
    radio.checked = on;
    radio.setCallback([this, level](Widget&) { m_actions.options().difficulty = level; });
    addText(screen, kLevels[level - 1], 280, static_cast<float>(y + 10), 25, kMenuPurple, BitmapFont::Left);
  }

  addButton(screen, "Cancel", 300, 650, 40, BitmapFont::Left, [this] {
    restoreOptionsCopy();
    m_actions.saveOptions();
    openOptions();
    openMainMenu();
  });
  addButton(screen, "Ok", 800, 650, 40, BitmapFont::Right, [this] {
    // A new difficulty during a running game goes to the confirm page first, and nothing is saved
    // on this path.
    if (m_game.gameRunning && m_actions.options().difficulty != m_optionsCopy.difficulty) {
      openOptionsConfirm();
      return;
    }
    m_actions.saveOptions();
    openMainMenu();
  });
}

// Puts back the copy and whatever already took effect while the page was open.
void MenuScreens::restoreOptionsCopy() {
  GameOptions& options = m_actions.options();
  // Compared before the copy overwrites the options, since afterwards the difference would be
  // gone. Music is started or stopped only if the switch really changed, so music that was playing
  // throughout is not restarted.
  if (options.musicOn != m_optionsCopy.musicOn) {
    if (m_optionsCopy.musicOn) m_actions.startMusic();
    else m_actions.stopMusic();
  }
  options = m_optionsCopy;
  // Assigning the options does not reach the display or the mixer, so both are told separately.
  m_actions.applyBrightness(options.brightness);
  if (options.musicOn) m_actions.setMusicVolume(options.musicMixerVolume());
}

} // namespace nibbla
