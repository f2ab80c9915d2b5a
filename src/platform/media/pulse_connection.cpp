#include "platform/media/pulse_connection.h"

#include <memory>
#include <mutex>
#include <thread>

PulseConnection* PulseConnection::ForThisThread() {
  static std::mutex mutex;
  static PulseConnection* made = nullptr;
  static std::thread::id owner;
  std::scoped_lock lock(mutex);
  if (made == nullptr) {
    std::unique_ptr<PulseConnection> connection(new PulseConnection);
    if (!connection->loop_.Lent()) return nullptr;
    made = connection.release();
    owner = std::this_thread::get_id();
  }
  return owner == std::this_thread::get_id() ? made : nullptr;
}

bool PulseConnection::WaitUntil(Clock::time_point deadline, const std::function<bool()>& done) {
  Pump();
  return ServeWatchesUntil(deadline, done);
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
