// Loading keeps memory bounded however long a field is: fields of tens of
// megabytes are generated as they are read, and every allocation of the
// program is counted to find the peak while loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/runtime_error.h"
#include "params/file_system.h"
#include "params/parameter_file.h"

namespace {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAllocation(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  liveBytes += size;
  peakBytes = std::max(peakBytes, liveBytes);
  return static_cast<char*>(block) + kHeader;
}

void countedRelease(void* pointer) noexcept {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - kHeader;
  liveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return countedAllocation(size);
}
void* operator new[](std::size_t size) {
  return countedAllocation(size);
}
void operator delete(void* pointer) noexcept {
  countedRelease(pointer);
}
void operator delete[](void* pointer) noexcept {
  countedRelease(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  countedRelease(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  countedRelease(pointer);
}

namespace norvek {
namespace {

// A file made of pieces, each a text repeated many times, produced as it is
// read and never held whole.
class GeneratedStream final : public InputStream {
 public:
  GeneratedStream(std::vector<std::pair<std::string, std::size_t>> pieces, std::size_t& delivered)
      : pieces_(std::move(pieces)), delivered_(delivered) {}

  std::size_t read(std::span<char> buffer) override {
    std::size_t n = 0;
    while (n < buffer.size() && piece_ < pieces_.size()) {
      const auto& [text, repeats] = pieces_[piece_];
      buffer[n++] = text[offset_++];
      if (offset_ == text.size()) {
        offset_ = 0;
        if (++repeat_ == repeats) {
          repeat_ = 0;
          ++piece_;
        }
      }
    }
    delivered_ += n;
    return n;
  }

 private:
  std::vector<std::pair<std::string, std::size_t>> pieces_;
  std::size_t& delivered_;
  std::size_t piece_ = 0;
  std::size_t repeat_ = 0;
  std::size_t offset_ = 0;
};

class GeneratedFileSystem final : public FileSystem {
 public:
  explicit GeneratedFileSystem(std::vector<std::pair<std::string, std::size_t>> pieces)
      : pieces_(std::move(pieces)) {}

  std::unique_ptr<InputStream> openForReading(const std::string&) override {
    return std::make_unique<GeneratedStream>(pieces_, delivered_);
  }
  std::string resolveLinks(const std::string& path) override { return path; }
  std::optional<FileStatus> status(const std::string&) override { return std::nullopt; }
  NewFile createNextTo(const std::string&, std::optional<std::uint32_t>) override {
    throw RuntimeError(ErrorNumber::PermissionDenied);
  }
  std::unique_ptr<OutputFile> openInPlace(const std::string&) override {
    throw RuntimeError(ErrorNumber::PermissionDenied);
  }
  std::optional<FileIdentity> identity(const std::string&) override { return std::nullopt; }
  void giveOwner(const std::string&, const FileStatus&) noexcept override {}
  std::unique_ptr<OutputFile> openToOverwrite(const std::string&) override {
    throw RuntimeError(ErrorNumber::PermissionDenied);
  }
  void rename(const std::string&, const std::string&) override {}
  void renameNoReplace(const std::string&, const std::string&) override {}
  void remove(const std::string&) noexcept override {}

  // Bytes handed out by the streams so far.
  std::size_t delivered() const { return delivered_; }

 private:
  std::vector<std::pair<std::string, std::size_t>> pieces_;
  std::size_t delivered_ = 0;
};

constexpr std::size_t kFieldBytes = 8 << 20;

TEST(BoundedMemory, FieldsOfManyMegabytesLoadInLittleMemory) {
  GeneratedFileSystem fs({
      // fv: 1 and millions of zeros, scaled back by the exponent.
      {"1", 1},
      {"0", kFieldBytes},
      {"E-" + std::to_string(kFieldBytes) + ",", 1},
      // fr: a third, its threes joined across tabs and line feeds.
      {".", 1},
      {"3\t3\n", kFieldBytes / 4},
      {",", 1},
      // Att: 2 followed by junk.
      {"2", 1},
      {"x", kFieldBytes},
      {",3,1,", 1},
      // N: 40000 behind millions of leading zeros.
      {"0", kFieldBytes},
      {"40000,11.8,45,1,100\r\n", 1},
      {"after the tenth value", 1000},
  });
  LoopParameters p{};
  peakBytes = liveBytes;
  const std::size_t before = liveBytes;
  loadParameters(p, fs);
  const std::size_t peak = peakBytes - before;

  EXPECT_EQ(p, (LoopParameters{1, 1.0 / 3, 2, 3, 1, 40000, 11.8f, 45, 1, 100}));
  EXPECT_GT(fs.delivered(), 4 * kFieldBytes);
  // Past the tenth field at most the rest of one read-ahead chunk, not the
  // 21000 bytes that follow it.
  EXPECT_LT(fs.delivered(), 4 * kFieldBytes + 100 + 4096);
  EXPECT_LT(peak, 64u << 10);
  RecordProperty("peak_heap_bytes", std::to_string(peak));
}

}  // namespace
}  // namespace norvek
