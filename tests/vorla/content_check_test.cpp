/*
 * Checks that the files vorla's data manifest lists exist on disk.
 */
#include <gtest/gtest.h>

#include "tests/support/content_check.h"
#include "vorla/data_manifest.h"

TEST(VorlaContent, EveryFileTheGameReadsWasGenerated) {
  test_support::expectDataFilesExist("vorla", vorla::dataManifest());
}
