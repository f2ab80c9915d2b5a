#include "platform/media/alarm_thread.h"

#include <utility>

#include "platform/system/start_thread.h"

AlarmThread::AlarmThread(std::function<void()> ring) : ring_(std::move(ring)), thread_(StartThread([this] { Run(); })) {}

AlarmThread::~AlarmThread() {
  {
    std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

void AlarmThread::SetFor(Clock::time_point when) {
  bool sooner;
  {
    std::scoped_lock lock(mutex_);
    sooner = !due_ || when < *due_;
    due_ = when;
  }
  // A thread waiting for a sooner time finds the later one when it wakes:
  // no wake-up now.
  if (sooner) changed_.notify_one();
}

void AlarmThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!due_) {
      changed_.wait(lock);
    } else if (Clock::now() < *due_) {
      changed_.wait_until(lock, *due_);
    } else {
      due_.reset();
      lock.unlock();
      ring_();
      lock.lock();
    }
  }
}
