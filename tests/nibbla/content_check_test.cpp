/*
 * Hands nibbla's data manifest to the shared check for generated files.
 */
#include <gtest/gtest.h>

#include "nibbla/data_manifest.h"
#include "tests/support/content_check.h"

TEST(NibblaContent, EveryFileTheGameReadsWasGenerated) {
  test_support::expectDataFilesExist("nibbla", nibbla::dataManifest());
}
