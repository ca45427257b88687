/*
 * Builds the paths of the three player files inside one per-user folder.
 */
#include "nibbla/world/user_files.h"

#include "platform/common/paths.h"

namespace nibbla {

UserFiles userFiles() {
  const std::filesystem::path folder = platform::userFolder("nibbla");
  return {folder / "options.dat", folder / "save.dat", folder / "table.dat"};
}

} // namespace nibbla
