#pragma once
#include <filesystem>
#include <string_view>

namespace test_support {

// An empty folder of the system's temporary folder, private to this process
// and named for the test: emptied if it exists.
std::filesystem::path makeTempFolder(std::string_view name);

// Makes `copy` a copy of the folder tree `source`
// whose files are symbolic links to the originals: a data folder in
// milliseconds. Writing to a file of it writes the original, so remove the
// link first and write a new file in its place.
void linkTree(const std::filesystem::path& source, const std::filesystem::path& copy);

} // namespace test_support
