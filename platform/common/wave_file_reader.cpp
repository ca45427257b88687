/*
 * Streams a wave file as 16-bit samples without loading it whole. The constructor validates the
 * layout from the head, then each read() seeks to the current frame, converts one block and
 * advances m_frame.
 */
#include "platform/common/wave_file_reader.h"

#include <algorithm>
#include <system_error>

namespace platform {

WaveFileReader::WaveFileReader(const std::filesystem::path& path)
    : m_file(path, std::ios::binary), m_name(path.string()) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!m_file || error) throw WaveError(m_name + ": cannot be read (missing file?)");
  std::vector<std::byte> head(static_cast<size_t>(std::min<uintmax_t>(size, kHeadBytes)));
  if (!m_file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
    throw WaveError(m_name + ": cannot be read");
  m_layout = readWaveLayout(head, size, m_name);
}

size_t WaveFileReader::read(std::span<int16_t> out) {
  // Only whole frames are delivered: room for 5 stereo samples yields 2 frames, or 4 samples. The
  // result is 0 at the end.
  const size_t frames = std::min(out.size() / m_layout.channels, m_layout.frames() - m_frame);
  if (frames == 0) return 0;
  const size_t blockAlign = m_layout.blockAlign();
  m_raw.resize(frames * blockAlign);
  m_file.clear();
  m_file.seekg(static_cast<std::streamoff>(m_layout.dataOffset + m_frame * blockAlign));
  if (!m_file.read(reinterpret_cast<char*>(m_raw.data()), static_cast<std::streamsize>(m_raw.size())))
    throw WaveError(m_name + ": ends before its " + std::to_string(m_layout.dataBytes) + " bytes of samples");
  const size_t samples = frames * m_layout.channels;
  convertSamples(m_raw, m_layout.bitsPerSample, out.first(samples));
  // Advances only after success, so a read that throws leaves the position unchanged.
  m_frame += frames;
  return samples;
}

} // namespace platform
