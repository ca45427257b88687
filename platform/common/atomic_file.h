#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A file that replaces `path` only when it is complete. The bytes go to a
// temporary file of a name no other writer uses, in the same folder (so the
// final rename never crosses file systems); commit syncs it, renames it over
// `path` and syncs the folder, so after a crash or power loss `path` holds
// either the old file or the new one, never part of one. The new file keeps
// the permissions of the file it replaces. Dropped uncommitted, the
// temporary file is removed.
class AtomicFile {
public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file (and missing parent folders).
  bool open(const std::filesystem::path& path, std::string& error);
  // Writes at the end of the temporary file; the bytes reach the kernel at
  // once, so they survive a crash of the program (in the temporary file).
  bool append(std::string_view bytes, std::string& error);
  bool commit(std::string& error);
  void discard();

  bool isOpen() const { return m_fd >= 0; }
  const std::filesystem::path& temporaryPath() const { return m_temp; }

private:
  bool fail(const std::filesystem::path& what, std::string& error);

  int m_fd = -1;
  std::filesystem::path m_path;
  std::filesystem::path m_temp;
};

} // namespace platform
