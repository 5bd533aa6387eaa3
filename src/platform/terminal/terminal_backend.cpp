/*
 * Draws pages on a terminal and reads keys from it, through one pair of file descriptors. On the
 * way out, show() keeps a copy of the latest page and palette, and redraw() sends it as a sixel
 * image or as changed cells, or puts a note in its place when the terminal is too small. On the
 * way in, takeInput() collects raw bytes in pending_, parsePending() turns them into queued keys,
 * and pollKey() and waitKey() hand those out in order. Resizes are noticed from both sides and
 * redraw the kept page, which is why a copy is held.
 */
#include "platform/terminal/terminal_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/terminal_keys.h"

namespace norvek {
namespace {

using std::chrono::milliseconds;

constexpr std::size_t kReadChunk = 4096;

}  // namespace

std::string terminalTooSmallNote(TerminalSize size, TerminalCharset charset) {
  const std::string by = charset == TerminalCharset::Utf8 ? "\u00D7" : "x";
  return "Norvek needs a terminal of at least 80" + by + "30; this one is " +
         std::to_string(size.columns) + by + std::to_string(size.rows) + ".";
}

// Returns the reason the terminal cannot be used, or nullopt when it can. Null is tested first
// because a string_view must not be built from it.
std::optional<std::string> unusableTerminalType(const char* term) {
  if (term == nullptr || *term == '\0') {
    return "TERM is not set, so the terminal's kind is unknown and it cannot show the screen";
  }
  if (std::string_view(term) == "dumb") {
    return "this terminal (TERM=dumb) cannot position the cursor or show colours";
  }
  return std::nullopt;
}

TerminalBackend::TerminalBackend(int inFd, int outFd, ColourDepth depth, TerminalDrawing drawing,
                                 TerminalCharset charset)
    : mode_(inFd, outFd),
      inFd_(inFd),
      outFd_(outFd),
      drawing_(drawing),
      charset_(charset),
      renderer_(depth, charset),
      size_(mode_.size()) {}

TerminalBackend::~TerminalBackend() {
  restore();
}

bool TerminalBackend::fits() const {
  // The cells' size in pixels is unknown, so columns and rows say nothing
  // about room for the image.
  if (drawing_ == TerminalDrawing::Sixel) return true;
  // A terminal that does not tell its size is taken to be large enough.
  if (size_.columns == 0 || size_.rows == 0) return true;
  // Both limits must hold: 80 columns by 29 rows does not fit.
  return size_.columns >= kGridColumns && size_.rows >= kGridRows;
}

void TerminalBackend::write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so the loop goes on from `done`. An interrupted
    // write is simply tried again.
    const ssize_t n = ::write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // A full non-blocking descriptor is waited for without a time limit, so a frame is not cut
      // off halfway through an escape sequence.
      pollfd out{outFd_, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else if (!(n < 0 && errno == EINTR)) {
      return;  // the terminal is gone; the input will say so
    }
  }
}

void TerminalBackend::redraw() {
  if (!mode_.active()) return;
  if (!fits()) {
    // With line wrap on for the note, so that a narrow terminal shows all of it.
    write("\x1b[0m\x1b[2J\x1b[H\x1b[?7h" + terminalTooSmallNote(size_, charset_) + "\x1b[?7l");
    // The note has overwritten the cells, so the next frame that fits must be written whole rather
    // than as changes.
    renderer_.invalidate();
    noteShown_ = true;
    return;
  }
  noteShown_ = false;
  if (!page_) return;
  if (drawing_ == TerminalDrawing::Sixel) {
    write("\x1b[H" + encodeSixel(*page_, palette_));
    return;
  }
  // The grid in the middle of a larger terminal.
  const int top = size_.rows > kGridRows ? (size_.rows - kGridRows) / 2 + 1 : 1;
  // Terminal positions count from 1: 100 columns give (100 - 80) / 2 + 1 = 11, ten blank columns
  // on either side. An unknown size of 0 gives 1.
  const int left = size_.columns > kGridColumns ? (size_.columns - kGridColumns) / 2 + 1 : 1;
  write(renderer_.render(*page_, palette_, top, left));
}

void TerminalBackend::handleResize() {
  if (!mode_.takeResize()) return;
  size_ = mode_.size();
  renderer_.invalidate();
  redraw();
}

void TerminalBackend::show(const Page& page, const Palette& palette) {
  handleResize();
  if (page_ && palette == palette_ &&
      std::memcmp(page_->pixels.data(), page.pixels.data(), page.pixels.size()) == 0) {
    return;
  }
  if (!page_) page_ = std::make_unique<Page>();
  *page_ = page;
  palette_ = palette;
  // While the note is up and the terminal still too small, the page is only stored; the redraw
  // after a resize then shows the newest one.
  if (fits() || !noteShown_) redraw();
}

milliseconds TerminalBackend::escapeTimeLeft() const {
  if (pending_.empty()) return milliseconds(-1);
  const auto waited =
      std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - pendingSince_);
  // Never below zero here, since poll() would take a negative timeout as waiting forever. That is
  // the meaning wanted of the -1 above, when no sequence is pending.
  return waited >= kEscapeWait ? milliseconds(0) : kEscapeWait - waited;
}

bool TerminalBackend::takeInput(milliseconds timeout) {
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {mode_.resizeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, 2, static_cast<int>(timeout.count()));
  // True makes the callers parse without treating the pending bytes as final.
  if (ready < 0) return errno == EINTR;  // a signal: look again
  if (ready == 0) return false;
  if (fds[1].revents & POLLIN) handleResize();
  // A hang-up also leads to a read, so bytes still buffered are taken before a read of 0 marks the
  // end.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[kReadChunk];
    const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
    if (n > 0) {
      // Set only for the first pending byte, so later bytes do not prolong the wait for an
      // unfinished sequence.
      if (pending_.empty()) pendingSince_ = std::chrono::steady_clock::now();
      pending_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputEnded_ = true;
    }
  } else if (fds[0].revents & POLLNVAL) {
    inputEnded_ = true;
  }
  return true;
}

void TerminalBackend::parsePending(bool final) {
  KeyParse parse = parseTerminalKeys(pending_, final || inputEnded_, charset_);
  pending_.erase(0, parse.consumed);
  // The rest is the start of a sequence that came in just now.
  if (!pending_.empty() && parse.consumed > 0) pendingSince_ = std::chrono::steady_clock::now();
  // Keys typed at a note saying the terminal is too small act on nothing the
  // user can see.
  if (!fits()) return;
  for (std::string& key : parse.keys) keys_.push_back(std::move(key));
}

std::string TerminalBackend::pollKey() {
  if (keys_.empty() && mode_.active() && !inputEnded_) {
    while (takeInput(milliseconds(0)) && !inputEnded_) {
      parsePending(false);
      if (!keys_.empty()) break;
    }
    // Final only once the escape wait has run out; until then an incomplete sequence stays pending
    // for a later call.
    parsePending(escapeTimeLeft() == milliseconds(0));
  }
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string TerminalBackend::waitKey() {
  while (keys_.empty()) {
    // Checked only with the queue empty, so keys typed before the input ended are still delivered.
    if (inputEnded_ || !mode_.active()) throw InputEnded{};
    const milliseconds timeLeft = escapeTimeLeft();
    const bool came = takeInput(timeLeft);
    // When nothing came in the time left, the pending bytes are parsed as complete.
    parsePending(!came);
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void TerminalBackend::bell() {
  if (mode_.active()) write("\a");
}

void TerminalBackend::restore() {
  mode_.restore();
}

std::unique_ptr<Backend> makeTerminalBackend(int inFd, int outFd, TerminalDrawing drawing) {
  // Tested before the backend is constructed, so a refused terminal never reaches its constructor.
  if (std::optional<std::string> why = unusableTerminalType(std::getenv("TERM"))) {
    throw TerminalError(*why);
  }
  return std::make_unique<TerminalBackend>(inFd, outFd, colourDepthFor(std::getenv("COLORTERM")),
                                           drawing, localeCharset());
}

}  // namespace norvek
