#include "platform/media/pulse_connection.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

using std::chrono::milliseconds;

// A pass of libpulse's loop sends, reads or times out something; it is
// passed through until a pass finds nothing to do, or this many times, after
// which the lent loop takes it up again.
constexpr int kMostPassesAPump = 16;

int NewTimer() {
  const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (timer < 0) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw std::system_error(errno, std::system_category(), "timerfd_create");
  }
  return timer;
}

short PollEvents(LoopWatchFor what) { return what == LoopWatchFor::Reading ? POLLIN : POLLOUT; }

}  // namespace

PulseConnection* PulseConnection::ForThisThread() {
  static std::mutex mutex;
  static PulseConnection* made = nullptr;
  static std::thread::id owner;
  std::scoped_lock lock(mutex);
  if (made == nullptr) {
    std::unique_ptr<PulseConnection> connection(new PulseConnection);
    if (!connection->timerWatch_.Watching()) return nullptr;
    made = connection.release();
    owner = std::this_thread::get_id();
  }
  return owner == std::this_thread::get_id() ? made : nullptr;
}

PulseConnection::PulseConnection()
    : timer_(NewTimer()), timerWatch_(timer_, LoopWatchFor::Reading, [this] { TimeoutCame(); }), loop_(pa_mainloop_new()) {
  if (loop_ == nullptr) {
    ::close(timer_);
    throw std::bad_alloc();
  }
  pa_mainloop_set_poll_func(loop_, &PulseConnection::Poll, this);
}

PulseConnection::~PulseConnection() {
  watches_.clear();
  if (context_ != nullptr) pa_context_unref(context_);
  pa_mainloop_free(loop_);
  ::close(timer_);
}

void PulseConnection::Pump() {
  // From libpulse's own callbacks: the pump they run in goes on.
  if (pumping_) return;
  struct Pumping {
    bool& flag;
    explicit Pumping(bool& f) : flag(f) { flag = true; }
    ~Pumping() { flag = false; }
  } pumping(pumping_);
  for (int pass = 0; pass < kMostPassesAPump; ++pass) {
    if (pa_mainloop_prepare(loop_, -1) < 0 || pa_mainloop_poll(loop_) < 0) return;
    if (pa_mainloop_dispatch(loop_) <= 0) return;
  }
}

bool PulseConnection::WaitUntil(Clock::time_point deadline, const std::function<bool()>& done) {
  Pump();
  return ServeWatchesUntil(deadline, done);
}

int PulseConnection::Poll(pollfd* descriptors, unsigned long count, int timeout, void* connection) {
  static_cast<PulseConnection*>(connection)->Watch({descriptors, count}, timeout);
  // Never waits: the lent loop does, on what Watch gave it.
  return ::poll(descriptors, count, 0);
}

void PulseConnection::Watch(std::span<const pollfd> polled, int timeout) {
  const auto polledFor = [&](int descriptor, LoopWatchFor what) {
    return std::any_of(polled.begin(), polled.end(), [&](const pollfd& p) {
      return p.fd == descriptor && (p.events & PollEvents(what)) != 0;
    });
  };
  std::erase_if(watches_, [&](const std::unique_ptr<LoopWatch>& watch) {
    return !polledFor(watch->Descriptor(), watch->What());
  });
  for (const pollfd& p : polled) {
    for (const LoopWatchFor what : {LoopWatchFor::Reading, LoopWatchFor::Writing}) {
      if ((p.events & PollEvents(what)) == 0) continue;
      const bool watched = std::any_of(watches_.begin(), watches_.end(), [&](const std::unique_ptr<LoopWatch>& watch) {
        return watch->Descriptor() == p.fd && watch->What() == what;
      });
      if (!watched) watches_.push_back(std::make_unique<LoopWatch>(p.fd, what, [this] { Pump(); }));
    }
  }
  if (timeout < 0) return;
  // Set again only for a sooner time: one set too soon passes through the
  // loop for nothing, and is set anew from there. libpulse gives whole
  // milliseconds, rounded up: the same time may come a millisecond apart.
  const auto due = Clock::now() + milliseconds(timeout);
  if (timerSet_ && due + milliseconds(1) >= *timerSet_) return;
  const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
  itimerspec spec{};
  spec.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
  spec.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
  if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;  // zero disarms
  ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &spec, nullptr);
  timerSet_ = due;
}

void PulseConnection::TimeoutCame() {
  std::uint64_t expirations = 0;
  if (::read(timer_, &expirations, sizeof expirations) != sizeof expirations) return;
  timerSet_.reset();
  Pump();
}

pa_context* PulseConnection::Connect(Clock::time_point deadline) {
  if (context_ != nullptr && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
    pa_context_unref(context_);
    context_ = nullptr;
  }
  if (context_ == nullptr) {
    // Sound over the socket, not in shared memory: each block handed over
    // in shared memory is given back by a message from the server, which
    // woke the program once or twice more for every play. A narration
    // sends about 20 kB a second, nothing to copy.
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Salvoren Speak");
    pa_proplist_sets(properties, PA_PROP_CONTEXT_FORCE_DISABLE_SHM, "yes");
    context_ = pa_context_new_with_proplist(Api(), nullptr, properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) return nullptr;
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return nullptr;
  }
  // A connection still being made when the deadline passes is kept: a
  // server that answers later serves the next open.
  pa_context* ready = nullptr;
  WaitUntil(deadline, [&] {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) ready = context_;
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  });
  return ready;
}
