#include "nibbla/world/lights_file.h"

#include <charconv>
#include <optional>
#include <string>

#include "nibbla/engine/lighting_setup.h"
#include "nibbla/world/level_files.h"

namespace nibbla {
namespace {

using nibbla_platform::Light;

constexpr float kKeep = 9999.0f;

class Tokens {
public:
  Tokens(std::string_view text, std::string_view name) : m_text(text), m_name(name) {}

  std::optional<std::string_view> next() {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (m_pos < m_text.size() && space(m_text[m_pos])) ++m_pos;
    if (m_pos >= m_text.size()) return std::nullopt;
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !space(m_text[m_pos])) ++m_pos;
    ++m_count;
    return m_text.substr(start, m_pos - start);
  }

  // A label word, then `count` numbers into `out`; false when the text ends first.
  template <typename T> bool row(T* out, int count) {
    if (!next()) return false;
    for (int i = 0; i < count; ++i) {
      const std::optional<std::string_view> token = next();
      if (!token) return false;
      out[i] = number<T>(*token);
    }
    return true;
  }

  template <typename T> T number(std::string_view token) const {
    T value{};
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || ptr != token.data() + token.size())
      throw LevelFileError(std::string(m_name) + ": token " + std::to_string(m_count) + " \"" +
                           std::string(token.substr(0, 20)) + "\" is not a number");
    return value;
  }

private:
  std::string_view m_text, m_name;
  size_t m_pos = 0;
  size_t m_count = 0;
};

struct LightValues {
  int type = 0;
  float diffuse[4], specular[4], ambient[4], position[3], direction[3];
  float range, falloff, attenuation[3], theta, phi;
};

std::optional<LightValues> readLight(Tokens& tokens) {
  LightValues v;
  if (!tokens.row(&v.type, 1) || !tokens.row(v.diffuse, 4) || !tokens.row(v.specular, 4) ||
      !tokens.row(v.ambient, 4) || !tokens.row(v.position, 3) || !tokens.row(v.direction, 3) ||
      !tokens.row(&v.range, 1) || !tokens.row(&v.falloff, 1) || !tokens.row(&v.attenuation[0], 1) ||
      !tokens.row(&v.attenuation[1], 1) || !tokens.row(&v.attenuation[2], 1) || !tokens.row(&v.theta, 1) ||
      !tokens.row(&v.phi, 1))
    return std::nullopt;
  return v;
}

void keepOrReplace(float& target, float value) {
  if (value != kKeep) target = value;
}

void keepOrReplace(nibbla_platform::ColorValue& target, const float (&rgba)[4]) {
  keepOrReplace(target.r, rgba[0]);
  keepOrReplace(target.g, rgba[1]);
  keepOrReplace(target.b, rgba[2]);
}

Light buildLight(const LightValues& v) {
  Light light = initLight(static_cast<uint32_t>(v.type), v.position[0], v.position[1], v.position[2]);
  keepOrReplace(light.diffuse, v.diffuse);
  keepOrReplace(light.specular, v.specular);
  keepOrReplace(light.ambient, v.ambient);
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
  Tokens tokens(text, name);
  SceneLights scene;
  if (!tokens.row(&scene.ambient, 1))
    throw LevelFileError(std::string(name) + ": has no ambient colour (a label word and an unsigned number)");
  while (const std::optional<LightValues> values = readLight(tokens)) scene.lights.push_back(buildLight(*values));
  return scene;
}

} // namespace nibbla
