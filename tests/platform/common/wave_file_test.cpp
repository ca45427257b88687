/*
 * Checks the parsing of whole wave files held in memory, built chunk by chunk from small helpers.
 * Good files must give the right layout and 16-bit samples whatever their PCM depth. Damaged ones
 * must raise a WaveError that starts with the file name and tells the fault. The table of damaged
 * files runs through both the decoding parser and the layout check, so the two cannot drift apart
 * in what they refuse.
 */
#include "platform/common/wave_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/wave_bytes.h"

namespace platform {
namespace {

using namespace test_support;

// A view only: the string must outlive the span and stay unchanged while it is used.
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
  // 3 frames of 2 channels at 2 bytes make 12 bytes; neither chunk headers nor the other chunks
  // count.
  EXPECT_EQ(wave.byteLength(), samples.size());
}

TEST(WaveFile, OtherPcmDepthsBecomeSixteenBit) {
  struct Case {
    const char* name;
    std::string fmt;
    std::string data;
    std::vector<int16_t> expected;
  };
  // An 8-bit sample becomes (byte - 128) * 256, so 0xFF gives 127 * 256 = 32512. A 24-bit sample
  // is little-endian and keeps its upper two bytes: 12 34 56 gives 0x5634. The strings with zero
  // bytes pass their length, as they would otherwise end at the first zero.
  const Case cases[] = {
      // Unsigned 8-bit: 0x80 is silence.
      {"EightBit", fmtBody(1, 1, 22050, 8), std::string("\x80\x00\xFF\x81", 4), {0, -32768, 32512, 256}},
      {"TwentyFourBit", fmtBody(1, 1, 22050, 24), std::string("\x12\x34\x56\x00\x00\x80", 6), {0x5634, -32768}},
      {"ExtensibleSixteen", extensibleFmtBody(2, 22050, 16), pcmSamples(2, 1, 1234), {-1234, -1234}},
      {"ExtensibleTwentyFour", extensibleFmtBody(1, 22050, 24), std::string("\xFF\xFF\x7F", 3), {32767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = riffWave(waveChunk("fmt ", c.fmt) + waveChunk("data", c.data));
    const WaveData wave = parseWave(asBytes(file), "depth.wav");
    EXPECT_EQ(wave.sampleRate, 22050u);
    EXPECT_EQ(wave.samples, c.expected);
  }
}

TEST(WaveFile, DamagedFilesNameTheFileAndTheFault) {
  // 100 stereo frames make 400 data bytes behind a 44-byte header. Cutting 100 bytes off the end
  // leaves the chunk claiming 400 with only 300 there.
  const std::string good = pcmWave(2, 44100, 100);
  const std::string fmt = waveChunk("fmt ", fmtBody(1, 2, 44100, 16));
  const std::string data = waveChunk("data", pcmSamples(2, 10));
  // An extra-size field of zero. Non-PCM formats need the field, so with it the float case gets as
  // far as the format check; without it the same format fails earlier, as too short.
  const std::string noExtra("\0\0", 2);
  // 0xFFFE marks the extensible format, whose fmt chunk goes on after the basic 16 bytes. That
  // part is left off here so the cases can add a wrong one.
  const std::string extensibleHead = fmtBody(0xFFFE, 2, 44100, 16);
  // Little-endian sizes. The first promises 22 bytes where none follow; the second is honest about
  // its 2 bytes, but the format needs 22.
  const std::string extraSize22("\x16\0", 2), extraSize2("\x02\0", 2);
  // The size 0x20 matches the 32 bytes behind it, so only the format itself is left to refuse.
  const std::string adpcmExtra = std::string("\x20\x00", 2) + std::string(32, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  // Each case is meant to fail on one particular check, and the expected text shows which one
  // fired. A new check placed earlier in the parser can change the message a case gets.
  const Case cases[] = {
      {"Empty", "", "too short"},
      {"CutInsideHeader", good.substr(0, 10), "too short"},
      {"NotRiff", "RIFX" + good.substr(4), "not a RIFF file"},
      {"NotWave", good.substr(0, 8) + "AVI " + good.substr(12), "expected 'WAVE'"},
      {"TruncatedData", good.substr(0, good.size() - 100), "'data' chunk at offset 36 claims 400 bytes"},
      {"ChunkHeaderCutOff", riffWave(fmt + "da"), "cut off"},
      {"HugeChunkSize", riffWave(waveChunk("fmt ", fmtBody(1, 2, 44100, 16), 0xFFFFFFFFu) + data), "claims"},
      {"FmtTooSmall", riffWave(waveChunk("fmt ", "12345678") + data), "needs at least 16"},
      {"FloatSamples", riffWave(waveChunk("fmt ", fmtBody(3, 2, 44100, 32) + noExtra) + data), "not PCM"},
      {"Adpcm", riffWave(waveChunk("fmt ", fmtBody(2, 2, 44100, 4) + adpcmExtra) + data), "(MS ADPCM) is not PCM"},
      {"NonPcmWithoutExtraSize", riffWave(waveChunk("fmt ", fmtBody(3, 2, 44100, 32)) + data),
       "too short for its extra-size field"},
      {"ExtraSizePastChunk", riffWave(waveChunk("fmt ", extensibleHead + extraSize22) + data),
       "extra size 22 runs past"},
      {"ExtensibleTooShort", riffWave(waveChunk("fmt ", extensibleHead + extraSize2 + "ab") + data), "needs 22"},
      {"ExtensibleFloat", riffWave(waveChunk("fmt ", extensibleFmtBody(2, 44100, 32, 3)) + data),
       "subformat is not PCM"},
      {"ThirtyTwoBit", riffWave(waveChunk("fmt ", fmtBody(1, 2, 44100, 32)) + data), "only 8, 16 and 24-bit"},
      {"ControlBytesInId", "RI\x01\n" + good.substr(4), "starts with 'RI\\x01\\x0A'"},
      {"SixChannels", riffWave(waveChunk("fmt ", fmtBody(1, 6, 44100, 16)) + data), "6 channels"},
      {"ZeroRate", riffWave(waveChunk("fmt ", fmtBody(1, 2, 0, 16)) + data), "sample rate 0"},
      {"WrongBlockAlign", riffWave(waveChunk("fmt ", fmtBody(1, 2, 44100, 16, 2)) + data), "block align 2"},
      {"DataBeforeFmt", riffWave(data + fmt), "before the fmt chunk"},
      {"NoData", riffWave(fmt), "no data chunk"},
      {"NoFmt", riffWave(waveChunk("LIST", "abcd")), "no fmt chunk"},
      {"HalfFrame", riffWave(fmt + waveChunk("data", "ab")), "not a whole number"},
      {"EmptyData", riffWave(fmt + waveChunk("data", "")), "no samples"},
  };
  // A check without decoding finds every fault that loading finds.
  const struct {
    const char* name;
    // Plain function pointers are enough because the lambdas capture nothing. They also drop the
    // results, which gives both readers the same signature.
    void (*read)(std::span<const std::byte>, std::string_view);
  } readers[] = {{"parseWave", [](auto bytes, auto name) { parseWave(bytes, name); }},
                 {"readWaveLayout", [](auto bytes, auto name) { readWaveLayout(bytes, bytes.size(), name); }}};
  for (const auto& reader : readers) {
    // The undamaged file must pass first, or the refusals below would prove nothing.
    EXPECT_NO_THROW(reader.read(asBytes(good), "good.wav")) << reader.name;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + " " + c.name);
      try {
        reader.read(asBytes(c.bytes), "Sounds/bad.wav");
        ADD_FAILURE() << "accepted a damaged file";
      } catch (const WaveError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(message.rfind("Sounds/bad.wav: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
      }
    }
  }
}

TEST(WaveFile, MissingFileIsNamed) {
  // The plus turns the lambda into a function pointer, so that both entries have one type and the
  // list can be deduced. The lambda is needed because loadWaveFile() returns a value.
  for (auto read : {+[](const std::filesystem::path& p) { loadWaveFile(p); }, checkWaveFile}) {
    try {
      read("/nonexistent/Snd_Nothing.wav");
      ADD_FAILURE() << "read a missing file";
    } catch (const WaveError& e) {
      EXPECT_NE(std::string(e.what()).find("/nonexistent/Snd_Nothing.wav"), std::string::npos) << e.what();
    }
  }
}

} // namespace
} // namespace platform
