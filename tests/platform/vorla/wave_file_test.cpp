/*
 * Feeds WAV data built in memory to parseWave and checks either the decoded samples or the text of
 * the WaveError. The bytes are put together chunk by chunk, so a damaged case can spoil one part
 * and keep the rest valid. The last test goes through loadWaveFile instead, with a path that does
 * not exist.
 */
#include "platform/vorla/wave_file.h"

#include <gtest/gtest.h>

#include "tests/support/wave_bytes.h"

namespace vorla_platform {
namespace {

using namespace test_support;

// The span only points into s, so the string must outlive the use of the result.
std::span<const std::byte> asBytes(const std::string& s) {
  return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

TEST(WaveFile, ReadsSamplesAndSkipsOtherChunks) {
  const std::string samples = pcmSamples(2, 3, 1234);
  // An odd-sized chunk before fmt checks the pad byte is skipped.
  const std::string file = riffWave(waveChunk("LIST", "abc") + waveChunk("fmt ", fmtBody(1, 2, 22050, 16)) +
                                    waveChunk("data", samples) + waveChunk("cue ", "xy"));
  const WaveData wave = parseWave(asBytes(file), "ok.wav");
  EXPECT_EQ(wave.channels, 2);
  EXPECT_EQ(wave.sampleRate, 22050u);
  ASSERT_EQ(wave.frames(), 3u);
  EXPECT_EQ(wave.samples[0], -1234);
  // Two channels of three 16-bit frames make 2 * 3 * 2 = 12 bytes.
  EXPECT_EQ(wave.byteLength(), samples.size());
}

TEST(WaveFile, DamagedFilesNameTheFileAndTheFault) {
  const std::string good = pcmWave(2, 44100, 100);
  const std::string fmt = waveChunk("fmt ", fmtBody(1, 2, 44100, 16));
  const std::string data = waveChunk("data", pcmSamples(2, 10));
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  // TruncatedData loses 100 bytes, but its data header, at 12 + 8 + 16 = 36, still claims 100
  // frames * 4 bytes = 400. HugeChunkSize claims a size that would wrap if added to an offset in
  // 32 bits. HalfFrame holds 2 bytes where a stereo 16-bit frame takes 4.
  const Case cases[] = {
      {"Empty", "", "too short"},
      {"CutInsideHeader", good.substr(0, 10), "too short"},
      {"NotRiff", "RIFX" + good.substr(4), "not a RIFF file"},
      {"NotWave", good.substr(0, 8) + "AVI " + good.substr(12), "expected 'WAVE'"},
      {"TruncatedData", good.substr(0, good.size() - 100), "'data' chunk at offset 36 claims 400 bytes"},
      {"ChunkHeaderCutOff", riffWave(fmt + "da"), "cut off"},
      {"HugeChunkSize", riffWave(waveChunk("fmt ", fmtBody(1, 2, 44100, 16), 0xFFFFFFFFu) + data), "claims"},
      {"FmtTooSmall", riffWave(waveChunk("fmt ", "12345678") + data), "needs at least 16"},
      {"FloatSamples", riffWave(waveChunk("fmt ", fmtBody(3, 2, 44100, 32)) + data), "not PCM"},
      {"EightBit", riffWave(waveChunk("fmt ", fmtBody(1, 2, 44100, 8)) + data), "only 16-bit"},
      {"SixChannels", riffWave(waveChunk("fmt ", fmtBody(1, 6, 44100, 16)) + data), "6 channels"},
      {"ZeroRate", riffWave(waveChunk("fmt ", fmtBody(1, 2, 0, 16)) + data), "sample rate 0"},
      {"WrongBlockAlign", riffWave(waveChunk("fmt ", fmtBody(1, 2, 44100, 16, 2)) + data), "block align 2"},
      {"DataBeforeFmt", riffWave(data + fmt), "before the fmt chunk"},
      {"NoData", riffWave(fmt), "no data chunk"},
      {"NoFmt", riffWave(waveChunk("LIST", "abcd")), "no fmt chunk"},
      {"HalfFrame", riffWave(fmt + waveChunk("data", "ab")), "not a whole number"},
      {"EmptyData", riffWave(fmt + waveChunk("data", "")), "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseWave(asBytes(c.bytes), "Sounds/bad.wav");
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "parsed a damaged file";
    } catch (const WaveError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so the message must begin
      // with the name given to parseWave.
      EXPECT_EQ(message.rfind("Sounds/bad.wav: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST(WaveFile, MissingFileIsNamed) {
  try {
    loadWaveFile("/nonexistent/Snd_Nothing.wav");
    ADD_FAILURE() << "loaded a missing file";
  } catch (const WaveError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/Snd_Nothing.wav"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace vorla_platform
