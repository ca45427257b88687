#include "tests/support/wave_recording.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/common/paths.h"
#include "tests/support/wave_bytes.h"

namespace test_support {

void writeWaveDriverConfig(const std::filesystem::path& conf, const std::filesystem::path& recording) {
  writeBytes(conf, "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\n[wave]\nfile=" + recording.string() +
                       "\n");
}

int recordedPeak(const std::filesystem::path& recording) {
  const auto bytes = platform::readFileBytes(recording);
  if (!bytes) return -1;
  const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const size_t data = text.find("data");
  if (data == std::string::npos) return -1;
  int peak = 0;
  for (size_t at = data + 8; at + 1 < text.size(); at += 2) {
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(text[at]) | static_cast<uint8_t>(text[at + 1]) << 8);
    peak = std::max(peak, std::abs(int{v}));
  }
  return peak;
}

} // namespace test_support
