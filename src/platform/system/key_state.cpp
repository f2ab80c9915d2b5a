/*
 * Sends each lock-key query to the function held in one static, or to X11 while that is empty.
 */
#include "platform/system/key_state.h"

#include "platform/system/x11_lock_keys.h"

namespace {

LockKeySource& Source() {
  static LockKeySource source;
  return source;
}

}  // namespace

void SetLockKeySource(LockKeySource source) { Source() = std::move(source); }

std::int16_t GetKeyState(int nVirtKey) {
  const bool on = Source() ? Source()(nVirtKey) : X11LockKeyOn(nVirtKey);
  return on ? 1 : 0;
}
