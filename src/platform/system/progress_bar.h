// A progress line on standard error for a long job, drawn only when standard
// error is a terminal, so logs and pipes stay clean.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ProgressBar {
 public:
  // total: bytes the job will have read at its end; not shown, it draws
  // nothing even on a terminal.
  explicit ProgressBar(std::int64_t total, bool shown = true);

  // Redraws the line with done bytes read, at most ten times a second.
  void Show(std::int64_t done);
  // Draws the finished line and ends it.
  void Finish();

 private:
  void Draw(std::int64_t done);

  const std::int64_t total_;
  const bool enabled_;
  const std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_{};
};
