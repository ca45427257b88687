/*
 * A queue under one mutex feeds a single thread: post adds a job and wakes it, and run writes jobs
 * from the front. On destruction the loop ends only once the queue is empty.
 */
#include "platform/common/background_writer.h"

#include "platform/common/paths.h"

namespace platform {

BackgroundWriter::BackgroundWriter(std::function<void(const std::string&)> reportError)
    : m_reportError(std::move(reportError)), m_thread([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void BackgroundWriter::post(std::filesystem::path path, std::string bytes) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({std::move(path), std::move(bytes)});
  }
  m_wake.notify_one();
}

void BackgroundWriter::flush() {
  std::unique_lock lock(m_mutex);
  // An empty queue is not enough: the last job has left it while still being written, which m_busy
  // shows.
  m_done.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void BackgroundWriter::run() {
  std::unique_lock lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
    if (m_jobs.empty()) return; // quitting with nothing left to write
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_busy = true;
    // Unlocked during the write, so post does not wait for the disk.
    lock.unlock();
    std::string error;
    if (!writeFileAtomic(job.path, job.bytes, error)) m_reportError(error);
    lock.lock();
    m_busy = false;
    m_done.notify_all();
  }
}

} // namespace platform
