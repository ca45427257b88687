/*
 * Lets a test measure sound that was really mixed: the configuration sends the mix to a file,
 * waitForRecording waits for that file to grow, and recordedPeak scans it for the loudest sample.
 * The format written into the configuration is the one the other two functions assume, so change
 * them together.
 */
#include "tests/support/wave_recording.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/common/paths.h"
#include "tests/support/wave_bytes.h"

namespace test_support {

void writeWaveDriverConfig(const std::filesystem::path& conf, const std::filesystem::path& recording) {
  writeBytes(conf, "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\nfrequency=44100\n[wave]\nfile=" + recording.string() +
                       "\n");
}

void waitForRecording(const std::filesystem::path& recording, double seconds) {
  // Two channels of two bytes each make 4 bytes a frame.
  constexpr double kBytesPerSecond = 44100.0 * 4;
  std::error_code ec;
  const uintmax_t start = std::filesystem::file_size(recording, ec);
  // A file that doesn't exist yet counts as size 0. Half a second asks for 88200 more bytes.
  const auto wanted = (ec ? 0 : start) + static_cast<uintmax_t>(seconds * kBytesPerSecond);
  for (int wait = 0; wait < 500; ++wait) {
    const uintmax_t size = std::filesystem::file_size(recording, ec);
    if (!ec && size >= wanted) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int recordedPeak(const std::filesystem::path& recording) {
  const auto bytes = platform::readFileBytes(recording);
  if (!bytes) return -1;
  const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const size_t data = text.find("data");
  if (data == std::string::npos) return -1;
  int peak = 0;
  // Skips the tag and its 4-byte size, then reads to the end of the file without using that size.
  for (size_t at = data + 8; at + 1 < text.size(); at += 2) {
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(text[at]) | static_cast<uint8_t>(text[at + 1]) << 8);
    // Widened to int first, so that -32768 gives 32768.
    peak = std::max(peak, std::abs(int{v}));
  }
  return peak;
}

} // namespace test_support
