#include "platform/media/notice_poster.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/media/notify_sink.h"

namespace {

struct Notice {
  HWND window;
  WPARAM code;
  LPARAM deviceId;
};

class NoticeThread {
 public:
  NoticeThread() : thread_([this] { Run(); }) { thread_.detach(); }

  void SetSink(MciNotifySink sink) {
    std::scoped_lock lock(mutex_);
    sink_ = std::move(sink);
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
      MciNotifySink sink = sink_;
      lock.unlock();
      if (sink) sink(notice.window, notice.code, notice.deviceId);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Notice> queue_;
  MciNotifySink sink_;
  std::thread thread_;
};

// Never destroyed: audio threads and devices closed at exit may still post.
NoticeThread& TheNoticeThread() {
  static NoticeThread* const thread = new NoticeThread;
  return *thread;
}

}  // namespace

void PostMciNotify(HWND window, WPARAM code, LPARAM deviceId) {
  TheNoticeThread().Post({window, code, deviceId});
}

void SetMciNotifySink(MciNotifySink sink) { TheNoticeThread().SetSink(std::move(sink)); }
