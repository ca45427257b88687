#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "nibbla/audio/fluid_synthesizer.h"
#include "nibbla/audio/game_music.h"
#include "platform/common/paths.h"
#include "tests/nibbla/content/midi_reader.h"

namespace nibbla {
namespace {

// Bins of 5.4 Hz: at least one per semitone from 110 Hz up.
constexpr size_t kFftSize = 8192;
constexpr double kLowestHz = 110.0;
constexpr size_t kBands = 60;  // semitones up to 3.5 kHz
constexpr double kPi = 3.14159265358979323846;
// What is rendered of each song: its opening (whole songs took 24 s of a core).
constexpr int kExcerptSeconds = 20;
// FluidSynth's player reports a song's end this long after its last event at
// most (it waits for the last notes to die away; about three seconds here).
constexpr double kEndWait = 4.0;

// What every analysed frame shares, worked out once for all songs: the
// window, the FFT's twiddle factors and each bin's semitone band.
struct Analysis {
  Analysis() : hann(kFftSize), twiddle(kFftSize / 2), bandOfBin(kFftSize / 2, -1) {
    for (size_t i = 0; i < kFftSize; ++i) hann[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kFftSize);
    for (size_t k = 0; k < kFftSize / 2; ++k)
      twiddle[k] = std::polar(1.0, -2.0 * kPi * static_cast<double>(k) / kFftSize);
    for (size_t bin = 1; bin < kFftSize / 2; ++bin) {
      const double hz = static_cast<double>(bin) * FluidSynthesizer::kSampleRate / kFftSize;
      const auto band = static_cast<long>(std::lround(12.0 * std::log2(hz / kLowestHz)));
      if (band >= 0 && band < static_cast<long>(kBands)) bandOfBin[bin] = band;
    }
  }
  std::vector<double> hann;
  std::vector<std::complex<double>> twiddle;  // e^(-2 pi i k / kFftSize)
  std::vector<long> bandOfBin;                // -1: outside the bands
};

void fft(std::vector<std::complex<double>>& data, const Analysis& analysis) {
  const size_t n = data.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    const size_t stride = n / length;
    for (size_t i = 0; i < n; i += length) {
      for (size_t k = 0; k < length / 2; ++k) {
        const auto even = data[i + k], odd = data[i + k + length / 2] * analysis.twiddle[k * stride];
        data[i + k] = even + odd;
        data[i + k + length / 2] = even - odd;
      }
    }
  }
}

// What one song measures.
struct SongFigures {
  double seconds = 0.0;  // to its last event
  double rmsDb = 0.0;
  double peakDb = 0.0;
  size_t clipped = 0;
  // Log energy per semitone from 110 Hz to 3.5 kHz against its octave
  // around, centred and of unit length: it carries the key and mode (which
  // pitches sound) and the instruments' colour, so it tells songs apart.
  std::vector<double> spectrum;
};

SongFigures render(FluidSynthesizer& synth, const std::vector<std::byte>& midi, const Analysis& analysis) {
  SongFigures figures;
  std::vector<double> bands(kBands, 1e-9);
  std::vector<double> mono;
  std::vector<int16_t> chunk(2 * kFftSize);
  std::vector<std::complex<double>> frame(kFftSize);
  double sum = 0.0;
  int peak = 0;
  size_t samples = 0, chunks = 0;
  EXPECT_TRUE(synth.start(midi));
  while (synth.songPlaying() && samples < 2 * kExcerptSeconds * FluidSynthesizer::kSampleRate) {
    synth.render(chunk);
    for (int16_t s : chunk) {
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(int{s}));
      figures.clipped += s == INT16_MAX || s == INT16_MIN;
    }
    samples += chunk.size();
    if (chunks++ % 2) continue;  // every other frame is plenty for an average
    for (size_t i = 0; i < kFftSize; ++i) frame[i] = analysis.hann[i] * (chunk[2 * i] + chunk[2 * i + 1]);
    fft(frame, analysis);
    for (size_t bin = 1; bin < kFftSize / 2; ++bin)
      if (const long band = analysis.bandOfBin[bin]; band >= 0)
        bands[static_cast<size_t>(band)] += std::norm(frame[bin]);
  }
  figures.rmsDb = 10.0 * std::log10(sum / static_cast<double>(samples) / (32768.0 * 32768.0));
  figures.peakDb = 20.0 * std::log10(peak / 32768.0);
  // Every mix loses energy towards the treble; taking away each band's
  // neighbourhood (an octave around it) leaves which pitches stand out.
  for (double& band : bands) band = std::log10(band);
  std::vector<double> detrended(bands.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    const size_t from = i < 6 ? 0 : i - 6, to = std::min(bands.size(), i + 7);
    const auto first = bands.begin() + static_cast<long>(from), last = bands.begin() + static_cast<long>(to);
    detrended[i] = bands[i] - std::accumulate(first, last, 0.0) / static_cast<double>(to - from);
  }
  bands = detrended;
  const double mean = std::accumulate(bands.begin(), bands.end(), 0.0) / static_cast<double>(bands.size());
  for (double& band : bands) band -= mean;
  const double length = std::sqrt(std::inner_product(bands.begin(), bands.end(), bands.begin(), 0.0));
  for (double& band : bands) band /= length;
  figures.spectrum = bands;
  return figures;
}

// Each song lasts one to three minutes (the player's wait for silence
// included) and, rendered through FluidSynth with the game's SoundFont and
// gain as fast as it renders (its first 20 seconds), sits in one loudness
// range with the others so no level's music is much louder than another's,
// does not clip, and does not sound like any other song.
TEST(MusicFiles, SongsRenderWithinLengthAndLoudnessAndDiffer) {
  FluidSynthesizer synth(kSoundFontPath);
  ASSERT_TRUE(synth.hasSoundFont()) << kSoundFontPath;
  const Analysis analysis;
  std::vector<SongFigures> songs;
  for (int number = 1; number <= kSongCount; ++number) {
    const auto path = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "midi" / (std::to_string(number) + ".mid");
    const auto bytes = platform::readFileBytes(path);
    ASSERT_TRUE(bytes) << path;
    songs.push_back(render(synth, *bytes, analysis));
    test::MidiFile file;
    ASSERT_NO_THROW(file = test::MidiReader(*bytes).read()) << path;
    songs.back().seconds = file.seconds(*std::max_element(file.endTicks.begin(), file.endTicks.end()));
  }
  std::printf("song  length s  RMS dBFS  peak dBFS  closest song  similarity\n");
  double quietest = 0.0, loudest = -200.0;
  for (size_t i = 0; i < songs.size(); ++i) {
    SCOPED_TRACE("song " + std::to_string(i + 1));
    const SongFigures& song = songs[i];
    size_t closest = i;
    double similarity = -1.0;
    for (size_t j = 0; j < songs.size(); ++j) {
      if (j == i) continue;
      const double s = std::inner_product(song.spectrum.begin(), song.spectrum.end(), songs[j].spectrum.begin(), 0.0);
      if (s > similarity) {
        similarity = s;
        closest = j;
      }
    }
    std::printf("%4zu  %8.1f  %8.1f  %9.1f  %12zu  %10.3f\n", i + 1, song.seconds, song.rmsDb, song.peakDb,
                closest + 1, similarity);
    EXPECT_GE(song.seconds, 60.0);
    EXPECT_LE(song.seconds + kEndWait, 180.0);
    EXPECT_GE(song.rmsDb, -26.0);
    EXPECT_LE(song.rmsDb, -16.0);
    EXPECT_LT(song.peakDb, -1.0);
    EXPECT_EQ(song.clipped, 0u);
    EXPECT_LT(similarity, 0.95);
    quietest = std::min(quietest, song.rmsDb);
    loudest = std::max(loudest, song.rmsDb);
  }
  EXPECT_LT(loudest - quietest, 5.0);
}

} // namespace
} // namespace nibbla
