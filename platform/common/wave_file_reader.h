#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/common/wave_file.h"

namespace platform {

// A wave file read a piece at a time: opening it reads only its head, so a
// minute of music costs a file handle instead of ten megabytes of samples.
class WaveFileReader {
public:
  // The head read on opening; every chunk before the samples must lie in it.
  static constexpr size_t kHeadBytes = 64 * 1024;

  // Throws WaveError naming the file when it is missing or damaged.
  explicit WaveFileReader(const std::filesystem::path& path);

  const WaveLayout& layout() const { return m_layout; }
  // Fills `out` with the next whole frames as 16-bit interleaved samples and
  // returns how many samples it wrote: 0 once every frame was read. Throws
  // WaveError when the file has shrunk since it was opened.
  size_t read(std::span<int16_t> out);
  // Back to the first frame.
  void rewind() { m_frame = 0; }

private:
  std::ifstream m_file;
  std::string m_name;
  WaveLayout m_layout;
  size_t m_frame = 0;
  std::vector<std::byte> m_raw;
};

} // namespace platform
