#pragma once
#include <string>

namespace platform {

// The OpenAL output device and context. With no sound card OpenAL Soft opens
// nothing; the game then runs silent and says so once.
class AudioDevice {
public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default device. Returns false (after one warning on stderr
  // naming `program`) when there is none.
  bool open(const std::string& program);
  void close();
  bool available() const { return m_context != nullptr; }

private:
  void* m_device = nullptr;
  void* m_context = nullptr;
};

} // namespace platform
