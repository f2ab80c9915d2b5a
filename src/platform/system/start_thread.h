// Starting a thread the system has no memory for (pthread_create's EAGAIN)
// is a failed allocation, handled where allocations are, never an abort.
#pragma once

#include <new>
#include <system_error>
#include <thread>
#include <utility>

template <class Fn>
std::thread StartThread(Fn&& fn) {
  try {
    return std::thread(std::forward<Fn>(fn));
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::resource_unavailable_try_again) throw std::bad_alloc();
    throw;
  }
}
