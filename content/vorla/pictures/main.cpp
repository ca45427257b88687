// Paints vorla's pictures into images/ and its icon into icons/.
#include <exception>
#include <iostream>

#include "content/vorla/pictures/pictures.h"

int main(int argc, char** argv) {
  try {
    // Parsed inside the try, so a std::exception thrown here also ends in the message and exit
    // status 1.
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    vorla_pictures::paintTitle(out);
    vorla_pictures::paintTiles(out);
    vorla_pictures::paintEffects(out);
    vorla_pictures::paintGlyphs(out);
    vorla_pictures::paintScreens(out);
    vorla_pictures::paintBackdrops(out);
    vorla_pictures::paintIcon(out);
  } catch (const std::exception& e) {
    // A throwing painter skips those after it, so status 1 can mean an incomplete set of pictures.
    std::cerr << "vorla pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
