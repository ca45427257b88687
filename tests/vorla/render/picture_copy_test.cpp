// The colour-keyed copy between pictures: black is left out, edges clip.
#include "vorla/render/picture_copy.h"

#include <gtest/gtest.h>

#include "tests/vorla/render/render_fixture.h"

namespace vorla {
namespace {

TEST(CopyKeyedPixels, SkipsBlackAndClipsAtTheEdges) {
  platform::Image target = SolidImage(4, 4, 10, 20, 30);
  platform::Image source = SolidImage(3, 2, 200, 100, 50);
  source.at(1, 0)[0] = source.at(1, 0)[1] = source.at(1, 0)[2] = 0; // keyed
  CopyKeyedPixels(target, source, 2, 3);                              // half of it hangs off
  ExpectPixel(target, 2, 3, 200, 100, 50, 0);
  ExpectPixel(target, 3, 3, 10, 20, 30, 0); // the keyed pixel left the target alone
  ExpectPixel(target, 1, 3, 10, 20, 30, 0);
  ExpectPixel(target, 2, 2, 10, 20, 30, 0);
  CopyKeyedPixels(target, source, -2, -1);
  ExpectPixel(target, 0, 0, 200, 100, 50, 0);
}

} // namespace
} // namespace vorla
