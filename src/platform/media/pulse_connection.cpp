#include "platform/media/pulse_connection.h"

PulseConnection& PulseConnection::Instance() {
  static PulseConnection* const connection = new PulseConnection;
  return *connection;
}

PulseConnection::PulseConnection() : loop_(pa_threaded_mainloop_new()) {
  pa_threaded_mainloop_set_name(loop_, "speak-pulse");
  pa_threaded_mainloop_start(loop_);
}

void PulseConnection::Wake() {
  {
    std::scoped_lock lock(wakeMutex_);
    ++wakes_;
  }
  woken_.notify_all();
}

bool PulseConnection::WaitUntil(Clock::time_point deadline, const std::function<bool()>& done) {
  for (;;) {
    unsigned long seen;
    {
      std::scoped_lock lock(wakeMutex_);
      seen = wakes_;
    }
    {
      PulseLock lock(loop_);
      if (done()) return true;
    }
    std::unique_lock lock(wakeMutex_);
    if (!woken_.wait_until(lock, deadline, [&] { return wakes_ != seen; })) return false;
  }
}

pa_context* PulseConnection::Connect(Clock::time_point deadline) {
  {
    PulseLock lock(loop_);
    if (context_ != nullptr && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
      pa_context_unref(context_);
      context_ = nullptr;
    }
    if (context_ == nullptr) {
      // Sound over the socket, not in shared memory: each block handed over
      // in shared memory is given back by a message from the server, which
      // woke the loop's thread once or twice more for every play. A
      // narration sends about 20 kB a second, nothing to copy.
      pa_proplist* properties = pa_proplist_new();
      pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Salvoren Speak");
      pa_proplist_sets(properties, PA_PROP_CONTEXT_FORCE_DISABLE_SHM, "yes");
      context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), nullptr, properties);
      pa_proplist_free(properties);
      if (context_ == nullptr) return nullptr;
      pa_context_set_state_callback(
          context_, [](pa_context*, void* connection) { WakeCallback(connection); }, this);
      if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return nullptr;
    }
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
