// Synthesises nibbla's sound effects into sound/ as 22.05 kHz 16-bit mono
// wave files.
#include <cstdio>
#include <exception>

#include "content/common/output_folder.h"
#include "content/common/wave_writer.h"
#include "effects.h"

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    // The samples are already at half of kRate with both channels equal, so the encoder gets that
    // halved rate and one channel. Passing kRate here would label the sound as twice as fast.
    for (const sounds::Effect& effect : sounds::renderEffects())
      out.write("sound/" + effect.file, sounds::encodeWave(effect.sound, static_cast<uint32_t>(sounds::kRate / 2), 1));
  } catch (const std::exception& e) {
    // A failure ends the run with status 1.
    std::fprintf(stderr, "nibbla sounds: %s\n", e.what());
    return 1;
  }
  return 0;
}
