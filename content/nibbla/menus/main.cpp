// Paints the menu pictures into int/, the folder the widget descriptions
// (".int" files, authored beside the levels) name their frames from:
// backgrounds as JPEG, widget images with alpha as TGA.
#include <exception>
#include <iostream>

#include "content/common/image_encoders.h"
#include "content/common/output_folder.h"
#include "content/nibbla/menus/backgrounds.h"
#include "content/nibbla/menus/help_pages.h"
#include "content/nibbla/menus/widget_images.h"

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    out.write("int/main_background.jpg", content::encodeJpeg(menus::paintMainBackground().image(), 92));
    out.write("int/main_background2.jpg", content::encodeJpeg(menus::paintDialogPanel().image(), 92));
    out.write("int/help_background.jpg", content::encodeJpeg(menus::paintHelpPage1().image(), 94));
    out.write("int/help_background2.jpg", content::encodeJpeg(menus::paintHelpPage2().image(), 94));
    out.write("int/level_complete.jpg", content::encodeJpeg(menus::paintLevelComplete().image(), 92));
    for (const pictures::NamedPicture& picture : menus::paintWidgetImages())
      out.write("int/" + picture.file, content::encodeTga32(picture.image));
  } catch (const std::exception& e) {
    std::cerr << "nibbla menus: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
