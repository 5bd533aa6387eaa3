// A deterministic parallel map: points 0 .. n−1 are evaluated on several
// threads, a chunk of consecutive points at a time, and handed to the
// consumer strictly in index order on the calling thread. At most `window`
// chunks are evaluated or waiting at once, so memory does not grow with n,
// and what the consumer sees does not depend on the number of threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace norvek::analysis {

// std::thread::hardware_concurrency(), or 1 where it is unknown.
unsigned defaultThreadCount();

struct OrderedMapOptions {
  unsigned threads = 0;    // 0: defaultThreadCount()
  std::size_t chunk = 64;  // points per chunk
  std::size_t window = 0;  // chunks in flight; 0: four per thread
};

struct OrderedMapStats {
  std::size_t chunks = 0;
  std::size_t mostChunksInFlight = 0;  // never above the window
};

// evaluate(i) gives point i's result; consume(i, result) receives them in
// order. An exception thrown by evaluate(i) is rethrown from this call when
// point i's turn comes, after points 0 .. i−1 were consumed and before
// anything after it; so is one thrown by consume.
template <typename Evaluate, typename Consume>
OrderedMapStats orderedMap(std::size_t n, const OrderedMapOptions& options, Evaluate&& evaluate,
                           Consume&& consume) {
  using Result = std::decay_t<std::invoke_result_t<Evaluate&, std::size_t>>;
  const unsigned threads = options.threads == 0 ? defaultThreadCount() : options.threads;
  const std::size_t chunk = std::max<std::size_t>(options.chunk, 1);
  const std::size_t chunks = (n + chunk - 1) / chunk;
  const std::size_t window =
      std::max<std::size_t>(options.window == 0 ? 4 * std::size_t{threads} : options.window, 1);
  OrderedMapStats stats{chunks, 0};

  if (threads <= 1 || chunks <= 1) {
    for (std::size_t i = 0; i < n; ++i) consume(i, evaluate(i));
    stats.mostChunksInFlight = chunks > 0 ? 1 : 0;
    return stats;
  }

  struct Slot {
    std::vector<std::optional<Result>> results;
    std::exception_ptr failure;
    std::size_t failedAt = 0;
    bool ready = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t nextChunk = 0;     // the next chunk a worker takes
  std::size_t nextConsumed = 0;  // the chunk the consumer waits for
  std::size_t inFlight = 0;
  bool stop = false;

  auto work = [&] {
    for (;;) {
      std::size_t c;
      {
        std::unique_lock lock(mutex);
        changed.wait(
            lock, [&] { return stop || nextChunk >= chunks || nextChunk < nextConsumed + window; });
        if (stop || nextChunk >= chunks) return;
        c = nextChunk++;
        stats.mostChunksInFlight = std::max(stats.mostChunksInFlight, ++inFlight);
      }
      Slot& slot = slots[c % window];
      const std::size_t first = c * chunk;
      const std::size_t last = std::min(n, first + chunk);
      slot.results.clear();
      slot.failure = nullptr;
      for (std::size_t i = first; i < last; ++i) {
        try {
          slot.results.emplace_back(evaluate(i));
        } catch (...) {
          slot.failure = std::current_exception();
          slot.failedAt = i;
          break;
        }
      }
      {
        std::lock_guard lock(mutex);
        slot.ready = true;
      }
      changed.notify_all();
    }
  };

  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& t : pool) t.join();
  };

  try {
    for (std::size_t c = 0; c < chunks; ++c) {
      Slot& slot = slots[c % window];
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return slot.ready; });
      }
      const std::size_t first = c * chunk;
      for (std::size_t k = 0; k < slot.results.size(); ++k)
        consume(first + k, std::move(*slot.results[k]));
      if (slot.failure) std::rethrow_exception(slot.failure);
      {
        std::lock_guard lock(mutex);
        slot.ready = false;
        slot.results.clear();
        ++nextConsumed;
        --inFlight;
      }
      changed.notify_all();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return stats;
}

}  // namespace norvek::analysis
