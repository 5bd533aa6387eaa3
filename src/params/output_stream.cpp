/*
 * Gathers characters in a fixed buffer and hands them to an OutputFile when it fills, on a flush
 * and at destruction. Bytes reach the file through writeOut(), which turns a RuntimeError into a
 * kept errno and a false result. That first failure sticks, and flushOutput() reads it back after
 * a last flush.
 */
#include "params/output_stream.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "base/runtime_error.h"

namespace norvek {

// A size of 0 becomes 1, since overflow() stores a character right after draining.
OutputFileBuffer::OutputFileBuffer(std::unique_ptr<OutputFile> file, std::size_t size)
    : file_(std::move(file)), buffer_(size == 0 ? 1 : size) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputFileBuffer::~OutputFileBuffer() {
  drain();
}

bool OutputFileBuffer::writeOut(const char* bytes, std::size_t count) {
  if (failure_ != 0) return false;
  try {
    file_->write({bytes, count});
    return true;
  } catch (const RuntimeError& error) {
    failure_ = error.systemError() != 0 ? error.systemError() : EIO;
    return false;
  }
}

bool OutputFileBuffer::drain() {
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  // Reset before the write, so the bytes of a failed write are dropped, not tried again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return pending == 0 || writeOut(buffer_.data(), pending);
}

OutputFileBuffer::int_type OutputFileBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// A part as large as the buffer goes out at once, without a copy: the
// sweep hands over its rows in such parts.
std::streamsize OutputFileBuffer::xsputn(const char* text, std::streamsize count) {
  const auto n = static_cast<std::size_t>(count);
  const auto room = static_cast<std::size_t>(epptr() - pptr());
  if (n <= room) {
    std::memcpy(pptr(), text, n);
    pbump(static_cast<int>(n));
    return count;
  }
  // Older bytes go first to keep the order: with 10 bytes of room in 65536, 20 new ones drain the
  // buffer, then start it afresh.
  if (!drain()) return 0;
  if (n >= buffer_.size()) return writeOut(text, n) ? count : 0;
  std::memcpy(pptr(), text, n);
  pbump(static_cast<int>(n));
  return count;
}

int OutputFileBuffer::sync() {
  return drain() ? 0 : -1;
}

int flushOutput(std::ostream& out) {
  out.flush();
  if (const auto* buffer = dynamic_cast<const OutputFileBuffer*>(out.rdbuf());
      buffer != nullptr && buffer->failure() != 0) {
    return buffer->failure();
  }
  return out ? 0 : EIO;
}

}  // namespace norvek
