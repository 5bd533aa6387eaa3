// A deterministic parallel map: points 0 .. n−1 are evaluated on several
// threads, a chunk of consecutive points at a time, and handed to the
// consumer strictly in index order on the calling thread. At most `window`
// chunks are evaluated or waiting at once, so memory does not grow with n,
// and what the consumer sees does not depend on the number of threads.
//
// The chunk is the unit of hand-over: orderedChunkMap gives the consumer a
// chunk's result as the worker made it (one text of many rows, say), so that
// the calling thread does one step per chunk and not one per point;
// orderedMap is the same map a point at a time.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvek::analysis {

// The machine's processors, at least 1: the count when the caller names
// none, which a program confined to some of them should do.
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

// evaluate(first, last) gives the result of points first .. last−1, a chunk;
// consume(first, result) receives the chunks in order. An exception thrown
// by evaluate is rethrown from this call in its chunk's turn, after the
// chunks before it were consumed and before anything after it; so is one
// thrown by consume.
template <typename Evaluate, typename Consume>
OrderedMapStats orderedChunkMap(std::size_t n, const OrderedMapOptions& options,
                                Evaluate&& evaluate, Consume&& consume) {
  using Result = std::decay_t<std::invoke_result_t<Evaluate&, std::size_t, std::size_t>>;
  const unsigned threads = options.threads == 0 ? defaultThreadCount() : options.threads;
  const std::size_t chunk = std::max<std::size_t>(options.chunk, 1);
  const std::size_t chunks = (n + chunk - 1) / chunk;
  const std::size_t window =
      std::max<std::size_t>(options.window == 0 ? 4 * std::size_t{threads} : options.window, 1);
  OrderedMapStats stats{chunks, 0};
  auto firstOf = [&](std::size_t c) { return c * chunk; };
  auto lastOf = [&](std::size_t c) { return std::min(n, (c + 1) * chunk); };

  if (threads <= 1 || chunks <= 1) {
    for (std::size_t c = 0; c < chunks; ++c) consume(firstOf(c), evaluate(firstOf(c), lastOf(c)));
    stats.mostChunksInFlight = chunks > 0 ? 1 : 0;
    return stats;
  }

  struct Slot {
    std::optional<Result> result;
    std::exception_ptr failure;
    bool ready = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  // Workers wait for room in the window; the consumer waits for its chunk.
  // Each is woken only when what it waits for may have come.
  std::condition_variable roomMade;
  std::condition_variable chunkReady;
  std::size_t nextChunk = 0;     // the next chunk a worker takes
  std::size_t nextConsumed = 0;  // the chunk the consumer waits for or consumes
  std::size_t inFlight = 0;
  bool stop = false;

  auto work = [&] {
    for (;;) {
      std::size_t c;
      {
        std::unique_lock lock(mutex);
        roomMade.wait(
            lock, [&] { return stop || nextChunk >= chunks || nextChunk < nextConsumed + window; });
        if (stop || nextChunk >= chunks) return;
        c = nextChunk++;
        stats.mostChunksInFlight = std::max(stats.mostChunksInFlight, ++inFlight);
      }
      // The slot is this worker's alone until it is marked ready: the chunk
      // that used it last was consumed before this one was let in.
      Slot& slot = slots[c % window];
      try {
        slot.result.emplace(evaluate(firstOf(c), lastOf(c)));
      } catch (...) {
        slot.failure = std::current_exception();
      }
      bool awaited;
      {
        std::lock_guard lock(mutex);
        slot.ready = true;
        awaited = c == nextConsumed;
      }
      if (awaited) chunkReady.notify_one();
    }
  };

  std::vector<std::thread> pool;
  auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    roomMade.notify_all();
    for (std::thread& t : pool) t.join();
  };

  try {
    // A thread that cannot start (no memory for its stack, a process
    // limit) ends the map with its std::system_error, once the threads
    // that did start have stopped.
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::size_t c = 0; c < chunks; ++c) {
      Slot& slot = slots[c % window];
      {
        std::unique_lock lock(mutex);
        chunkReady.wait(lock, [&] { return slot.ready; });
      }
      if (slot.failure) std::rethrow_exception(slot.failure);
      consume(firstOf(c), std::move(*slot.result));
      slot.result.reset();
      {
        std::lock_guard lock(mutex);
        slot.ready = false;
        ++nextConsumed;
        --inFlight;
      }
      roomMade.notify_one();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return stats;
}

// evaluate(i) gives point i's result; consume(i, result) receives them in
// order. An exception thrown by evaluate(i) is rethrown from this call when
// point i's turn comes, after points 0 .. i−1 were consumed and before
// anything after it; so is one thrown by consume.
template <typename Evaluate, typename Consume>
OrderedMapStats orderedMap(std::size_t n, const OrderedMapOptions& options, Evaluate&& evaluate,
                           Consume&& consume) {
  using Result = std::decay_t<std::invoke_result_t<Evaluate&, std::size_t>>;
  // The points evaluated before a failure are consumed before it is raised.
  struct Points {
    std::vector<Result> results;
    std::exception_ptr failure;
  };
  return orderedChunkMap(
      n, options,
      [&](std::size_t first, std::size_t last) {
        Points points;
        points.results.reserve(last - first);
        try {
          for (std::size_t i = first; i < last; ++i) points.results.push_back(evaluate(i));
        } catch (...) {
          points.failure = std::current_exception();
        }
        return points;
      },
      [&](std::size_t first, Points points) {
        for (std::size_t k = 0; k < points.results.size(); ++k)
          consume(first + k, std::move(points.results[k]));
        if (points.failure) std::rethrow_exception(points.failure);
      });
}

}  // namespace norvek::analysis
