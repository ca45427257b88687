#pragma once
// Writes files atomically on a thread of its own, in the order they were
// handed over, so a caller never waits for the disk (syncing a file and its
// folder can take longer than a frame). Reading a file that may be pending
// starts with flush().
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class BackgroundWriter {
public:
  // `reportError` is called on the writer's thread with what went wrong.
  explicit BackgroundWriter(std::function<void(const std::string&)> reportError);
  // Writes whatever is still pending, then ends the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `bytes` to replace `path` (through writeFileAtomic).
  void post(std::filesystem::path path, std::string bytes);
  // Returns once every file posted before the call is written.
  void flush();

private:
  struct Job {
    std::filesystem::path path;
    std::string bytes;
  };
  void run();

  std::function<void(const std::string&)> m_reportError;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::deque<Job> m_jobs;
  bool m_busy = false;
  bool m_quit = false;
  std::thread m_thread; // last: starts after the members it uses
};

} // namespace platform
