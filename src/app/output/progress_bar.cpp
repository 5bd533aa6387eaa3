/*
 * Keeps one terminal line up to date by writing a carriage return and a text of fixed width over
 * the last one. The constructor draws the start, update() stores the count and redraws only when
 * kRedraw has passed, and finish() draws the last count stored and ends the line.
 */
#include "app/output/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "plot/number_format.h"

namespace norvek {
namespace {

constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr std::size_t kWidth = 79;  // leaves the last column of 80 free

// "1:05", "12:00:03".
std::string clockText(double seconds) {
  // Rounded before it is split, so 59.6 seconds give 1:00 and not 0:60.
  const auto s = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
  const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return std::to_string(s / 60) + ":" + two(s % 60);
}

}  // namespace

std::string progressLine(std::size_t done, std::size_t total, double seconds, std::size_t width) {
  std::string tail = " " + std::to_string(done) + "/" + std::to_string(total) + " points";
  // Both must be above zero, as the rate divides the points left: 200 of 1000 points in 10 s make
  // 20/s, and 800 / 20 gives 0:40 left.
  if (seconds > 0 && done > 0) {
    const double rate = static_cast<double>(done) / seconds;
    tail += "  " + formatSi(rate, {}, 3) + "/s";
    if (done < total)
      tail += "  " + clockText(static_cast<double>(total - done) / rate) + " left";
    else
      tail += "  " + clockText(seconds);
  }
  // Two columns go to the brackets. The comparison keeps the unsigned subtraction from wrapping; a
  // tail too long for the width leaves no bar.
  const std::size_t bar = width > tail.size() + 2 ? width - tail.size() - 2 : 0;
  // A total of zero counts as done and fills the bar.
  const std::size_t filled = total == 0 ? bar : bar * std::min(done, total) / total;
  return "[" + std::string(filled, '#') + std::string(bar - filled, '.') + "]" + tail;
}

ProgressBar::ProgressBar(std::ostream& err, std::size_t total, bool enabled)
    : err_(err), total_(total), enabled_(enabled), start_(Clock::now()), drawn_(start_) {
  if (enabled_) draw(0, start_);
}

void ProgressBar::update(std::size_t done) {
  done_ = done;
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // A count skipped here is already in done_, where finish() finds it.
  if (now - drawn_ >= kRedraw) draw(done, now);
}

void ProgressBar::finish() {
  if (!enabled_) return;
  draw(done_, Clock::now());
  err_ << '\n' << std::flush;
  // A later update() or second finish() then writes nothing.
  enabled_ = false;
}

void ProgressBar::draw(std::size_t done, Clock::time_point now) {
  drawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // A line that may be shorter than the one before: padded to the width.
  std::string line = progressLine(done, total_, seconds, kWidth);
  line.resize(std::max(line.size(), kWidth), ' ');
  err_ << '\r' << line << std::flush;
}

}  // namespace norvek
