/*
 * Draws a one-line text bar on standard error by returning to the line's start and overwriting it.
 * Show skips calls that come too soon after the last drawing, while Finish ignores that limit and
 * draws the total, so the bar ends full even if the last Show was skipped.
 */
#include "platform/system/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);

}  // namespace

ProgressBar::ProgressBar(std::int64_t total, bool shown)
    : total_(std::max<std::int64_t>(total, 0)),
      enabled_(shown && ::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Show(std::int64_t done) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawPeriod) return;
  lastDrawn_ = now;
  Draw(done);
}

void ProgressBar::Finish() {
  if (!enabled_) return;
  Draw(total_);
  std::fputc('\n', stderr);
}

void ProgressBar::Draw(std::int64_t done) {
  // Keeps percent within 0 to 100; beyond that, one of the two string lengths below would go
  // negative and turn into a huge size.
  done = std::clamp<std::int64_t>(done, 0, total_);
  // An empty job is complete from the start.
  const int percent = total_ == 0 ? 100 : static_cast<int>(done * 100 / total_);
  // Rounds down: 25% gives 25 * 30 / 100 = 7 cells of 30.
  const int filled = percent * kBarWidth / 100;
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
  std::fprintf(stderr, "\r[%s] %3d%%  %lld/%lld bytes  %lld:%02lld", bar.c_str(), percent,
               static_cast<long long>(done), static_cast<long long>(total_),
               static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
  std::fflush(stderr);
}
