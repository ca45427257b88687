#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

// Where a generator writes: files are written only when their bytes differ
// from what is already there, so unchanged outputs keep their timestamps.
class OutputFolder {
public:
  explicit OutputFolder(std::filesystem::path root) : m_root(std::move(root)) {}
  const std::filesystem::path& root() const { return m_root; }
  // Writes `bytes` to root/relative; throws std::runtime_error on failure.
  void write(const std::string& relative, std::string_view bytes) const;

private:
  std::filesystem::path m_root;
};

// A generator started with the wrong arguments; its main reports the usage.
class GeneratorUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments every generator takes: <data folder> <source folder>;
// throws GeneratorUsageError for any other count.
struct GeneratorArgs {
  std::filesystem::path dataFolder;
  std::filesystem::path sourceFolder;
};
GeneratorArgs parseGeneratorArgs(int argc, char** argv);

} // namespace content
