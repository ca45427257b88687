/*
 * Checks the reader that decodes a wave file piece by piece. Its output is compared with
 * loadWaveFile(), which decodes the same file in one go, for several formats and piece sizes. The
 * other tests expect a WaveError, either from the constructor when the file is damaged or missing,
 * or from read() when the file shrinks after opening.
 */
#include "platform/common/wave_file_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"

namespace platform {
namespace {

using namespace test_support;

class WaveFileReaderTest : public ::testing::Test {
protected:
  // Each call overwrites the same file, so a reader on it should be done before the next write.
  std::filesystem::path write(const std::string& bytes) {
    const auto path = folder / "music.wav";
    writeBytes(path, bytes);
    return path;
  }
  // Every sample the reader gives, asked for `piece` samples at a time.
  static std::vector<int16_t> readAll(WaveFileReader& reader, size_t piece) {
    // read() returns the number of samples it stored, and 0 ends the loop. The piece must hold at
    // least one whole frame, or a stereo file would seem to end at once.
    std::vector<int16_t> all, buffer(piece);
    while (const size_t got = reader.read(buffer)) all.insert(all.end(), buffer.begin(), buffer.begin() + got);
    return all;
  }

  std::filesystem::path folder = makeTempFolder("wave_file_reader");
};

TEST_F(WaveFileReaderTest, PiecesAddUpToTheWholeFileDecoded) {
  struct Case {
    const char* name;
    std::string fmt;
    std::string data;
    size_t piece;  // samples asked for at a time
  };
  std::string eightBit, twentyFourBit;
  // The cast wraps, and since 7 shares no factor with 256, the 300 steps reach every byte value.
  // The same holds for 13 below, where 300 bytes make 100 samples of 3 bytes.
  for (int i = 0; i < 300; ++i) eightBit += static_cast<char>(i * 7);
  for (int i = 0; i < 300; ++i) twentyFourBit += static_cast<char>(i * 13);
  const Case cases[] = {
      {"StereoSixteen", fmtBody(1, 2, 44100, 16), pcmSamples(2, 500), 64},
      {"StereoOddPiece", fmtBody(1, 2, 44100, 16), pcmSamples(2, 500), 7},  // rounded down to whole frames
      {"MonoEight", fmtBody(1, 1, 22050, 8), eightBit, 33},
      {"MonoTwentyFour", fmtBody(1, 1, 22050, 24), twentyFourBit, 10},
      {"ExtensibleStereo", extensibleFmtBody(2, 48000, 16), pcmSamples(2, 100), 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chunks around the samples are skipped whatever their size.
    const std::string file = riffWave(waveChunk("LIST", std::string(1001, 'x')) + waveChunk("fmt ", c.fmt) +
                                      waveChunk("data", c.data) + waveChunk("cue ", "xy"));
    // This also writes the file that the reader opens on the next line, so the order matters.
    const WaveData whole = loadWaveFile(write(file));
    WaveFileReader reader(folder / "music.wav");
    EXPECT_EQ(reader.layout().channels, whole.channels);
    EXPECT_EQ(reader.layout().sampleRate, whole.sampleRate);
    EXPECT_EQ(reader.layout().frames(), whole.frames());
    EXPECT_EQ(readAll(reader, c.piece), whole.samples);
    // The reader stands at the end of the samples here, and must give the same ones again from the
    // first.
    reader.rewind();
    EXPECT_EQ(readAll(reader, c.piece), whole.samples) << "after rewinding";
  }
}

TEST_F(WaveFileReaderTest, DamageIsAWaveErrorNamingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  };
  const std::string fmt = waveChunk("fmt ", fmtBody(1, 2, 44100, 16));
  // The body of this chunk alone is as long as the head, so the fmt chunk behind it starts beyond
  // the head.
  const std::string farChunk = waveChunk("LIST", std::string(WaveFileReader::kHeadBytes, 'x'));
  const Case cases[] = {
      {"Truncated", pcmWave(2, 44100, 100).substr(0, 300), "claims 400 bytes"},
      {"NotAWave", "plain text, no sound at all", "not a RIFF file"},
      // A header the head does not reach is refused, not read as zeros.
      {"FmtPastTheHead", riffWave(farChunk + fmt + waveChunk("data", pcmSamples(2, 10))), "lies past the first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The constructor alone must find the fault, before any sample is read.
      WaveFileReader reader(write(c.bytes));
      ADD_FAILURE() << "accepted a damaged file";
    } catch (const WaveError& e) {
      EXPECT_NE(std::string(e.what()).find("music.wav: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(WaveFileReader(folder / "missing.wav"), WaveError);
}

TEST_F(WaveFileReaderTest, AFileCutShortWhileOpenIsAWaveError) {
  const std::string file = pcmWave(2, 44100, 1000);
  const auto path = write(file);
  WaveFileReader reader(path);
  // The file is 44 bytes of header and 4000 of samples. Half of that keeps the header but only
  // 1978 sample bytes, so the layout taken at opening promises more than is left. That must be an
  // error, not an early end.
  std::filesystem::resize_file(path, file.size() / 2);
  std::vector<int16_t> buffer(4096);
  EXPECT_THROW(readAll(reader, buffer.size()), WaveError);
}

} // namespace
} // namespace platform
