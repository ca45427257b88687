/*
 * Opens the default OpenAL device and makes a context on it current. Both pointers are stored only
 * once every step has worked, so available() stays false after a failure. close() resets them to
 * null, which makes repeated calls harmless.
 */
#include "platform/common/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(const std::string& program) {
  if (available()) return true;
  // Probing backends makes ALSA and OpenAL print their own errors when there
  // is no sound card; the player gets our one line instead.
  std::fflush(stderr);
  // This copy of descriptor 2 is what brings stderr back; if it cannot be made, the redirect is
  // skipped.
  const int savedStderr = dup(2);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedStderr >= 0 && devNull >= 0) dup2(devNull, 2);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (savedStderr >= 0) {
    dup2(savedStderr, 2);
    ::close(savedStderr);
  }
  if (devNull >= 0) ::close(devNull);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    std::fprintf(stderr, "%s: warning: no audio device could be opened; running without sound\n", program.c_str());
    return false;
  }
  m_device = device;
  m_context = context;
  return true;
}

void AudioDevice::close() {
  if (m_context) {
    // OpenAL wants a context released before it is destroyed, and destroyed before its device is
    // closed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
  }
  if (m_device) alcCloseDevice(static_cast<ALCdevice*>(m_device));
  m_context = nullptr;
  m_device = nullptr;
}

} // namespace platform
