// A progress bar on standard error for a long run, when that is a terminal:
// the points done of all, the rate and the time left, redrawn in place at
// most ten times a second and once more at the end. Where standard error is
// no terminal nothing is written at all, so logs and pipes stay clean.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>

namespace norvek {

class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // Draws nothing unless `enabled`.
  ProgressBar(std::ostream& err, std::size_t total, bool enabled);

  // `done` points of all; redraws when the last drawing is old enough.
  void update(std::size_t done);
  // The final state, and the line ended.
  void finish();

 private:
  void draw(std::size_t done, Clock::time_point now);

  std::ostream& err_;
  std::size_t total_;
  bool enabled_;
  Clock::time_point start_;
  Clock::time_point drawn_;
  std::size_t done_ = 0;
};

// "12345/1000000 points  52.1k/s  0:18 left" with a bar before it, `width`
// characters wide in all. Exposed for the tests.
std::string progressLine(std::size_t done, std::size_t total, double seconds, std::size_t width);

}  // namespace norvek
