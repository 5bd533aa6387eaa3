// Every single attenuation in a range through decibelRatio against
// power(10, dB / 10), bit for bit, on all cores; prints how many took the
// short path and how many differ (which must be none).
//   decibel_ratio_check [FROM [TO [THREADS]]]   default: the short path's range
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "calc/decibel_ratio.h"

namespace {

using norvek::Extended;

// An x87 extended value fills 10 bytes and the rest of the object is padding with unspecified
// content, so comparing sizeof bytes could report equal values as different. Comparing bytes also
// tells +0 from -0, which == would not.
bool sameBits(Extended a, Extended b) {
  const Extended::Real x = a.real();
  const Extended::Real y = b.real();
  return std::memcmp(&x, &y, 10) == 0;
}

struct Counts {
  std::uint64_t checked = 0;
  std::uint64_t shortPath = 0;
  std::uint64_t differ = 0;
  std::uint32_t firstDiffering = 0;
};

// Walks the half-open range [from, to) of bit patterns, reinterpreting each as a single. The short
// path is called separately just to count how often it applies; its value is discarded.
Counts check(std::uint32_t from, std::uint32_t to) {
  Counts c;
  for (std::uint32_t bits = from; bits < to; ++bits) {
    const float dB = std::bit_cast<float>(bits);
    Extended::Real shortValue;
    c.shortPath += norvek::detail::decibelRatioShortPath(dB, shortValue) ? 1 : 0;
    const Extended expected = norvek::power(10, Extended(dB) / 10);
    // The increment runs only after a mismatch, and its old value is 0 only for the first one, so
    // the lowest differing pattern of the range is kept.
    if (!sameBits(norvek::decibelRatio(dB), expected) && c.differ++ == 0) c.firstDiffering = bits;
    ++c.checked;
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const float from = argc > 1 ? std::strtof(argv[1], nullptr) : norvek::kDecibelShortPathFrom;
  const float to = argc > 2 ? std::strtof(argv[2], nullptr) : norvek::kDecibelShortPathTo;
  const unsigned threads =
      argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : std::thread::hardware_concurrency();
  // Positive singles are ordered as their bit patterns.
  const std::uint32_t first = std::bit_cast<std::uint32_t>(from);
  // The +1 makes TO itself part of the half-open range: 1 to 2 dB is 0x3F800000 to 0x40000000, or
  // 8388609 singles.
  const std::uint32_t end = std::bit_cast<std::uint32_t>(to) + 1;
  const auto start = std::chrono::steady_clock::now();

  constexpr std::uint32_t kChunk = 1 << 20;
  std::atomic<std::uint32_t> next{first};
  std::vector<Counts> perThread(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (;;) {
        // Each fetch_add claims a disjoint chunk, so faster threads simply take more. Those
        // 8388609 singles make eight full chunks and a ninth of one, cut short by the min below.
        const std::uint32_t a = next.fetch_add(kChunk);
        if (a >= end) return;
        const Counts c = check(a, std::min(end, a + kChunk));
        // Each worker writes only its own slot, so the totals need no lock; they may be read only
        // after the joins.
        Counts& total = perThread[t];
        // Must come before differ is added, since a zero total is what marks the first mismatch.
        if (c.differ > 0 && total.differ == 0) total.firstDiffering = c.firstDiffering;
        total.checked += c.checked;
        total.shortPath += c.shortPath;
        total.differ += c.differ;
      }
    });
  for (std::thread& t : pool) t.join();

  Counts total;
  for (const Counts& c : perThread) {
    if (c.differ > 0 && total.differ == 0) total.firstDiffering = c.firstDiffering;
    total.checked += c.checked;
    total.shortPath += c.shortPath;
    total.differ += c.differ;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("singles %.9g .. %.9g dB: %llu checked, %llu by the short path, %llu differ",
              static_cast<double>(from), static_cast<double>(to),
              static_cast<unsigned long long>(total.checked),
              static_cast<unsigned long long>(total.shortPath),
              static_cast<unsigned long long>(total.differ));
  if (total.differ > 0)
    std::printf(" (first %.9g)", static_cast<double>(std::bit_cast<float>(total.firstDiffering)));
  std::printf("; %.1f s on %u threads\n", seconds, threads);
  // The exit status lets a script tell a full match from any difference.
  return total.differ == 0 ? 0 : 1;
}
