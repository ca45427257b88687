#pragma once
#include <filesystem>
#include <string_view>

namespace test_support {

// An empty folder of the system's temporary folder, private to this process
// and named for the test: emptied if it exists.
std::filesystem::path makeTempFolder(std::string_view name);

} // namespace test_support
