/*
 * Parses the scene lights in three stages: LightRows splits the text into labelled rows of
 * numbers, readLight collects the rows of one light into LightValues, and buildLight lays those
 * values over the defaults from initLight. parseLights reads the ambient colour first and then
 * repeats the last two stages until the text runs out. Running out of text is reported by return
 * value, whereas a malformed number throws from deep inside the row reader.
 */
#include "nibbla/world/lights_file.h"

#include <charconv>
#include <optional>
#include <string>

#include "nibbla/engine/lighting_setup.h"
#include "nibbla/world/level_files.h"
#include "nibbla/world/text_tokens.h"

namespace nibbla {
namespace {

using nibbla_platform::Light;

constexpr float kKeep = 9999.0f;

// The lights file's rows: a label word, then numbers.
class LightRows {
public:
  LightRows(std::string_view text, std::string_view name) : m_tokens(text), m_name(name) {}

  // A label word, then `count` numbers into `out`; false when the text ends first.
  template <typename T> bool row(T* out, int count) {
    // The label is skipped without being compared, so the order of the rows decides what a number
    // means, not the word before it.
    if (!m_tokens.next()) return false;
    for (int i = 0; i < count; ++i) {
      const std::optional<std::string_view> token = m_tokens.next();
      if (!token) return false;
      out[i] = number<T>(*token);
    }
    return true;
  }

private:
  template <typename T> T number(std::string_view token) const {
    T value{};
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used up, so "1.5x" is refused. For the unsigned ambient colour a
    // minus sign is refused too.
    if (ec != std::errc() || ptr != token.data() + token.size())
      throw LevelFileError(std::string(m_name) + ": token " + std::to_string(m_tokens.count()) + " \"" +
                           std::string(token.substr(0, 20)) + "\" is not a number");
    return value;
  }

  TextTokens m_tokens;
  std::string_view m_name;
};

struct LightValues {
  int type = 0;
  // These have no initial values; readLight hands the struct on only after every row has been
  // filled.
  float diffuse[4], specular[4], ambient[4], position[3], direction[3];
  float range, falloff, attenuation[3], theta, phi;
};

std::optional<LightValues> readLight(LightRows& rows) {
  LightValues v;
  // The || chain reads the rows strictly in file order and stops at the first one that is cut
  // short.
  if (!rows.row(&v.type, 1) || !rows.row(v.diffuse, 4) || !rows.row(v.specular, 4) || !rows.row(v.ambient, 4) ||
      !rows.row(v.position, 3) || !rows.row(v.direction, 3) || !rows.row(&v.range, 1) || !rows.row(&v.falloff, 1) ||
      !rows.row(&v.attenuation[0], 1) || !rows.row(&v.attenuation[1], 1) || !rows.row(&v.attenuation[2], 1) ||
      !rows.row(&v.theta, 1) || !rows.row(&v.phi, 1))
    return std::nullopt;
  return v;
}

void keepOrReplace(float& target, float value) {
  // An exact comparison works because 9999 is representable in a float without rounding.
  if (value != kKeep) target = value;
}

void keepOrReplace(nibbla_platform::ColorValue& target, const float (&rgba)[4]) {
  keepOrReplace(target.r, rgba[0]);
  keepOrReplace(target.g, rgba[1]);
  keepOrReplace(target.b, rgba[2]);
}

Light buildLight(const LightValues& v) {
  // The position goes straight to initLight, so 9999 there is an ordinary coordinate and not a
  // request to keep the default.
  Light light = initLight(static_cast<uint32_t>(v.type), v.position[0], v.position[1], v.position[2]);
  keepOrReplace(light.diffuse, v.diffuse);
  keepOrReplace(light.specular, v.specular);
  keepOrReplace(light.ambient, v.ambient);
  // Only x is tested: "5 9999 0" sets y to 9999, and "9999 1 0" leaves the whole direction as it
  // was.
  if (v.direction[0] != kKeep) light.direction = {v.direction[0], v.direction[1], v.direction[2]};
  keepOrReplace(light.range, v.range);
  keepOrReplace(light.attenuation0, v.attenuation[0]);
  keepOrReplace(light.attenuation1, v.attenuation[1]);
  keepOrReplace(light.attenuation2, v.attenuation[2]);
  keepOrReplace(light.theta, v.theta);
  keepOrReplace(light.phi, v.phi);
  return light;
}

} // namespace

SceneLights parseLights(std::string_view text, std::string_view name) {
  LightRows rows(text, name);
  SceneLights scene;
  if (!rows.row(&scene.ambient, 1))
    throw LevelFileError(std::string(name) + ": has no ambient colour (a label word and an unsigned number)");
  while (const std::optional<LightValues> values = readLight(rows)) scene.lights.push_back(buildLight(*values));
  return scene;
}

} // namespace nibbla
