#pragma once
#include <string>
#include <vector>

namespace test_support {

// Fails the current test for every file of `manifest` that the build did not
// make in build/data/<game>/, or made empty.
void expectDataFilesExist(const std::string& game, const std::vector<std::string>& manifest);

} // namespace test_support
