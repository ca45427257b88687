// Synthesises every vorla sound effect into Sounds/ and the music loops into
// loops/, as 44.1 kHz 16-bit stereo wave files.
#include <cstdio>
#include <exception>

#include "content/common/output_folder.h"
#include "content/common/wave_writer.h"
#include "effects.h"
#include "music.h"

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    for (const sounds::Effect& effect : sounds::renderEffects())
      out.write("Sounds/" + effect.name + ".wav", sounds::encodeWave(effect.sound));
    out.write("loops/loop1.wav", sounds::encodeWave(sounds::calmLoop()));
    out.write("loops/loop2.wav", sounds::encodeWave(sounds::tenseLoop()));
    out.write("loops/loop3.wav", sounds::encodeWave(sounds::brightLoop()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorla sounds: %s\n", e.what());
    return 1;
  }
  return 0;
}
