#pragma once
#include <string>

namespace CLI { class App; }

namespace platform {

// The options --help lists, as the roff body of a manual page's OPTIONS
// section: the manual page is built from the same table as --help, so the
// two cannot drift apart.
std::string manPageOptions(const CLI::App& app);

// Adds the hidden flag --man-options, which prints manPageOptions(app) and
// leaves with exit code 0 (through CLI::Success). The build runs it to write
// the manual pages.
void addManOptionsFlag(CLI::App& app);

} // namespace platform
