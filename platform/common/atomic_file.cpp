/*
 * Replaces a file by rename: open creates a uniquely named sibling of the target, append fills it,
 * and commit syncs, closes and renames it, then syncs the folder. The calls share a descriptor,
 * where -1 means nothing is open, and a temporary path, where empty means nothing to remove. A
 * failed write, sync or rename discards the temporary file and leaves the target alone.
 */
#include "platform/common/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Process id plus a per-process count makes the name unique among running
// writers; O_EXCL skips names left behind by a crashed one.
int createUnique(const fs::path& path, fs::path& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    // 0666 lets the umask decide, as for any newly created file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another try; other errors return at once with errno intact for
    // the message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

} // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(const fs::path& what, std::string& error) {
  // The message is built first, because close and unlink inside discard may overwrite errno.
  error = what.string() + ": " + std::strerror(errno);
  discard();
  return false;
}

bool AtomicFile::open(const fs::path& path, std::string& error) {
  discard();
  m_path = path;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  m_fd = createUnique(path, m_temp);
  if (m_fd < 0) {
    error = m_temp.string() + ": " + std::strerror(errno);
    m_temp.clear(); // not ours to remove
    return false;
  }
  struct stat old {};
  // With no old file stat fails and the umask's mode stays; 07777 strips the file type bits from
  // st_mode.
  if (::stat(path.c_str(), &old) == 0 && ::fchmod(m_fd, old.st_mode & 07777) != 0) return fail(m_temp, error);
  return true;
}

bool AtomicFile::append(std::string_view bytes, std::string& error) {
  size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked: if 10 of 25 go out, the next round starts at byte 10.
    const ssize_t n = ::write(m_fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(m_temp, error);
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (::fsync(m_fd) != 0) return fail(m_temp, error);
  const int fd = m_fd;
  // Forgotten before the close, so that discard cannot close the same number a second time when
  // close fails.
  m_fd = -1;
  if (::close(fd) != 0) return fail(m_temp, error);
  if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) return fail(m_path, error);
  // The temporary name is gone after the rename. A folder sync that fails below returns false
  // although the new file is already in place.
  m_temp.clear();
  if (!syncFolder(m_path.parent_path())) {
    error = m_path.parent_path().string() + ": cannot sync the folder: " + std::strerror(errno);
    return false;
  }
  return true;
}

void AtomicFile::discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

} // namespace platform
