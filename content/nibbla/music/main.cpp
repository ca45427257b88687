// Composes nibbla's fourteen songs into midi/1.mid .. midi/14.mid as
// General MIDI type-1 files.
#include <cstdio>
#include <exception>
#include <string>

#include "composer.h"
#include "content/common/output_folder.h"

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    const auto& styles = music::songStyles();
    // Each song is composed and written before the next, so a style that throws ends the run with
    // exit code 1 after the earlier songs have been handed to out.
    for (size_t i = 0; i < styles.size(); ++i)
      out.write("midi/" + std::to_string(i + 1) + ".mid", music::composeSong(styles[i]).midiFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nibbla music: %s\n", e.what());
    return 1;
  }
  return 0;
}
