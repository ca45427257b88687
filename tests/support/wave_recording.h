#pragma once
// Recording what OpenAL really plays: OpenAL Soft's "wave" driver writes the
// mix to a file, so a test can check that sound came out of a real device.
#include <filesystem>

namespace test_support {

// Writes an OpenAL Soft configuration at `conf` that records 16-bit stereo
// at 44.1 kHz into `recording`. OpenAL reads it once, at the first device a process
// opens: set ALSOFT_CONF (and ALSOFT_DRIVERS=wave) in a fresh process.
void writeWaveDriverConfig(const std::filesystem::path& conf, const std::filesystem::path& recording);

// Waits until the recording has grown by `seconds` of sound past its size
// now (at most ten seconds). The driver writes from the moment the device
// opens, in real time, so a sound started just now is only on file after
// that; a busy machine can take long to get there.
void waitForRecording(const std::filesystem::path& recording, double seconds);

// Peak of the 16-bit samples after the recording's "data" tag; -1 when the
// recording is missing or has no data chunk.
int recordedPeak(const std::filesystem::path& recording);

} // namespace test_support
