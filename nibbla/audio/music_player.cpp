/*
 * Runs a music sequencer on a worker thread that the public methods reach only through a
 * mutex-guarded shared block. Calls such as playSong and removeSong append to a queue there, while
 * the volume is a single value that the worker compares with the one it last applied. Each pass of
 * run sleeps until there is work or a deadline, takes the whole queue, applies the volume and then
 * the requests in order, checks for an ended song, and lets the sequencer render. Results come
 * back through the same block: the number last opened, the ticket of the last song added and the
 * finished flag.
 */
#include "nibbla/audio/music_player.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/common/random.h"

namespace nibbla {

// Everything both threads touch, behind one mutex. The worker holds its own
// reference, so a worker left behind by the destructor still has it.
struct MusicPlayer::Shared {
  struct Request {
    RequestKind kind;
    int value;
    std::filesystem::path path;
    uint64_t ticket;
  };

  std::mutex mutex;
  std::condition_variable wake;  // to the worker: a request, a volume, or quit
  std::condition_variable done;  // from the worker: a song added, or the worker ended
  std::deque<Request> requests;
  bool quit = false;
  bool finished = false;
  int volume = MusicPlayer::kMaxVolume;
  // Tickets rise by one per request under the mutex, so queue order and ticket order agree and
  // addSong can wait with a simple comparison.
  uint64_t lastTicket = 0;
  uint64_t addedTicket = 0;
  int currentSong = 0;
};

namespace {

using Clock = std::chrono::steady_clock;

// The worker's own state: the song table and the sequencer.
class MusicWorker {
public:
  MusicWorker(std::unique_ptr<MusicSequencer> sequencer, uint64_t seed)
      : m_sequencer(std::move(sequencer)), m_random(seed) {}

  MusicSequencer& sequencer() { return *m_sequencer; }

  // Plays `number` as asked by playSong or by the end of a song; returns the
  // number opened, or 0 when nothing was.
  int play(int number) {
    // Closing comes before the lookup, so an unknown number or a file that fails to open leaves
    // silence, not the old song.
    m_sequencer->close();
    if (number == MusicPlayer::kRandomSong) {
      if (m_table.empty()) return 0;
      auto entry = m_table.begin();
      // The draw is over table entries, not numbers: a number given to two files takes two of the
      // places.
      std::advance(entry, m_random.below(static_cast<uint32_t>(m_table.size())));
      number = entry->first;
      return m_sequencer->open(entry->second) ? number : 0;
    }
    const auto entry = m_table.find(number);
    if (entry == m_table.end()) return 0;
    return m_sequencer->open(entry->second) ? number : 0;
  }

  void add(int number, const std::filesystem::path& path) { m_table.emplace(number, path); }
  void remove(int number) {
    if (number == MusicPlayer::kAllSongs) m_table.clear();
    else m_table.erase(number);
  }

  // The time-out check: a song that has played to its end is followed by a
  // random entry of the table. A closed, playing or paused sequencer is left
  // alone.
  int advanceIfEnded() {
    // The empty-table test matters after removeSong: without it, play would close a sequencer that
    // has merely run out of song.
    if (m_sequencer->mode() != MusicSequencer::Mode::Stopped || m_table.empty()) return 0;
    return play(MusicPlayer::kRandomSong);
  }

private:
  std::unique_ptr<MusicSequencer> m_sequencer;
  std::multimap<int, std::filesystem::path> m_table;
  platform::Random m_random;
};

} // namespace

MusicPlayer::MusicPlayer(SequencerFactory makeSequencer, uint64_t seed, Timing timing)
    : m_shared(std::make_shared<Shared>()), m_timing(timing) {
  m_worker = std::thread(run, m_shared, std::move(makeSequencer), seed, timing);
}

MusicPlayer::~MusicPlayer() {
  std::unique_lock lock(m_shared->mutex);
  m_shared->quit = true;
  m_shared->wake.notify_all();
  // wait_for releases the mutex while it waits; the worker needs it to leave its loop and set
  // finished.
  const bool ended = m_shared->done.wait_for(lock, m_timing.quitWait, [&] { return m_shared->finished; });
  lock.unlock();
  if (ended) m_worker.join();
  else m_worker.detach();
}

void MusicPlayer::run(std::shared_ptr<Shared> shared, SequencerFactory makeSequencer, uint64_t seed, Timing timing) {
  MusicWorker worker(makeSequencer(), seed);
  // No valid volume is -1, so the first pass always sets the gain.
  int appliedVolume = -1;
  auto nextPoll = Clock::now() + timing.statusPoll;
  auto serviceWait = worker.sequencer().service();
  for (;;) {
    std::deque<Shared::Request> requests;
    int volume = 0;
    {
      std::unique_lock lock(shared->mutex);
      // The earlier deadline wins: with a poll 1000 ms away and a service wait of 20 ms, the
      // worker wakes after 20 ms.
      const auto until = std::min(nextPoll, Clock::now() + serviceWait);
      shared->wake.wait_until(lock, until, [&] {
        return shared->quit || !shared->requests.empty() || shared->volume != appliedVolume;
      });
      // Quit is checked before the queue is taken, so requests still waiting are dropped.
      if (shared->quit) break;
      // Swapping the queue out lets the slow sequencer calls below run without the mutex, so
      // callers can keep queueing.
      requests.swap(shared->requests);
      volume = shared->volume;
    }
    // The volume goes first, so a song opened in this pass starts at the new gain; 16000 of 32000
    // gives 0.5.
    if (volume != appliedVolume) {
      worker.sequencer().setGain(static_cast<float>(volume) / kMaxVolume);
      appliedVolume = volume;
    }
    for (const Shared::Request& request : requests) {
      int opened = 0;
      switch (request.kind) {
      case RequestKind::Play: opened = worker.play(request.value); break;
      case RequestKind::Stop: worker.sequencer().close(); break;
      case RequestKind::Resume: worker.sequencer().resume(); break;
      case RequestKind::Pause: worker.sequencer().pause(); break;
      case RequestKind::Remove: worker.remove(request.value); break;
      case RequestKind::Add: worker.add(request.value, request.path); break;
      }
      std::lock_guard lock(shared->mutex);
      // A failed open, a stop or a removal leaves the previous number in place.
      if (opened) shared->currentSong = opened;
      if (request.kind == RequestKind::Add) {
        shared->addedTicket = request.ticket;
        shared->done.notify_all();
      }
    }
    if (Clock::now() >= nextPoll) {
      if (const int opened = worker.advanceIfEnded()) {
        std::lock_guard lock(shared->mutex);
        shared->currentSong = opened;
      }
      nextPoll = Clock::now() + timing.statusPoll;
    }
    // Servicing after the requests lets a song just opened render in this same pass.
    serviceWait = worker.sequencer().service();
  }
  worker.sequencer().close();
  std::lock_guard lock(shared->mutex);
  shared->finished = true;
  shared->done.notify_all();
}

void MusicPlayer::request(RequestKind kind, int value) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->requests.push_back({kind, value, {}, ++m_shared->lastTicket});
  m_shared->wake.notify_all();
}

bool isReadableFile(const std::filesystem::path& path) {
  // With an error code, a missing path gives false instead of an exception.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).is_open();
}

bool MusicPlayer::addSong(int number, const std::filesystem::path& path) {
  if (!isReadableFile(path)) return false;
  std::unique_lock lock(m_shared->mutex);
  const uint64_t ticket = ++m_shared->lastTicket;
  m_shared->requests.push_back({RequestKind::Add, number, path, ticket});
  m_shared->wake.notify_all();
  m_shared->done.wait(lock, [&] { return m_shared->addedTicket >= ticket; });
  return true;
}

void MusicPlayer::playSong(int number) {
  request(RequestKind::Play, number);
  // This records what was asked, even if the worker then finds no song to open.
  m_playing = true;
}

void MusicPlayer::stopSong() {
  m_playing = false;
  request(RequestKind::Stop, 0);
}

void MusicPlayer::pauseSong() { request(RequestKind::Pause, 0); }
void MusicPlayer::resumeSong() { request(RequestKind::Resume, 0); }
void MusicPlayer::removeSong(int number) { request(RequestKind::Remove, number); }

void MusicPlayer::setVolume(int value) {
  // Out-of-range values are refused, not clamped: 32001 keeps the previous volume.
  if (value < 0 || value > kMaxVolume) return;
  m_volume = value;
  std::lock_guard lock(m_shared->mutex);
  m_shared->volume = value;
  m_shared->wake.notify_all();
}

int MusicPlayer::currentSong() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->currentSong;
}

} // namespace nibbla
