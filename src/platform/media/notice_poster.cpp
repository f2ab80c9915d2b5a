/*
 * Passes completion notices to one installed sink, one at a time and in posting order. Posted
 * notices wait in a queue that a detached thread empties from the front, calling the sink with the
 * lock released. A thread inside PostMciNotifiesHere may call the sink itself, but not while
 * something is queued or being delivered. One mutex guards the queue, the sink and the delivering
 * flag.
 */
#include "platform/media/notice_poster.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/start_thread.h"


namespace {

struct Notice {
  HWND window;
  WPARAM code;
  LPARAM deviceId;
};

class NoticeThread {
 public:
  NoticeThread() : thread_(StartThread([this] { Run(); })) { thread_.detach(); }

  void SetSink(MciNotifySink sink) {
    std::scoped_lock lock(mutex_);
    sink_ = std::move(sink);
  }

  // At once on the calling thread, if nothing posted earlier is still on its
  // way; under the lock, so a notice posted meanwhile waits its turn.
  bool DeliverIfIdle(const Notice& notice) {
    std::scoped_lock lock(mutex_);
    // An empty queue is not enough: Run takes a notice off before calling the sink without the
    // lock, and delivering_ covers that gap.
    if (!queue_.empty() || delivering_) return false;
    if (sink_) sink_(notice.window, notice.code, notice.deviceId);
    return true;
  }

  void Post(const Notice& notice) {
    {
      std::scoped_lock lock(mutex_);
      queue_.push_back(notice);
    }
    posted_.notify_one();
  }

 private:
  [[noreturn]] void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      posted_.wait(lock, [this] { return !queue_.empty(); });
      const Notice notice = queue_.front();
      queue_.pop_front();
      // Copied so that SetSink can replace the sink during the call; the old one may still get
      // this notice after SetSink returns.
      MciNotifySink sink = sink_;
      delivering_ = true;
      lock.unlock();
      if (sink) sink(notice.window, notice.code, notice.deviceId);
      lock.lock();
      delivering_ = false;
    }
  }

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Notice> queue_;
  MciNotifySink sink_;
  bool delivering_ = false;
  // Declared last: Run starts at once and uses the members above, which must be built by then.
  std::thread thread_;
};

// Never destroyed: audio threads and devices closed at exit may still post.
NoticeThread& TheNoticeThread() {
  static NoticeThread* const thread = new NoticeThread;
  return *thread;
}

thread_local bool t_noticesHere = false;

std::atomic<std::chrono::steady_clock::rep> g_lastDelivered{0};

}  // namespace

void PostMciNotify(HWND window, WPARAM code, LPARAM deviceId) {
  if (t_noticesHere && TheNoticeThread().DeliverIfIdle({window, code, deviceId})) return;
  TheNoticeThread().Post({window, code, deviceId});
}

void PostMciNotifiesHere(const std::function<void()>& post) {
  t_noticesHere = true;
  post();
  t_noticesHere = false;
}

void SetMciNotifySink(MciNotifySink sink) { TheNoticeThread().SetSink(std::move(sink)); }

void NoteMciNotifyDelivered() { g_lastDelivered = std::chrono::steady_clock::now().time_since_epoch().count(); }

std::chrono::steady_clock::time_point LastMciNotifyDelivered() {
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(g_lastDelivered.load()));
}
