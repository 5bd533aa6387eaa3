// The back end for a text terminal (a console, an SSH session, a terminal
// window): the page drawn as characters in colour, one terminal cell for
// each cell of the 80×30 grid, and the keys read from the terminal's input.
//
// The terminal must have at least 80 columns and 30 rows. While it is
// smaller it shows only a note saying so, and keys typed meanwhile are
// thrown away; once it is large enough again the page comes back.
//
// Drawn as sixels instead, the page is one 640×480 image at the top left,
// pixel for pixel, for terminals that show sixel graphics. A terminal does
// not say how many pixels its cells have, so there is no size check then:
// a window too small for the image shows part of it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "platform/terminal/cell_renderer.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_mode.h"

namespace norvek {

// How the page reaches the terminal.
enum class TerminalDrawing : std::uint8_t {
  Cells,  // coloured characters (cell_renderer.h)
  Sixel,  // one sixel image (sixel_encoder.h)
};

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal (see TerminalMode); throws TerminalError.
  TerminalBackend(int inFd, int outFd, ColourDepth depth,
                  TerminalDrawing drawing = TerminalDrawing::Cells,
                  TerminalCharset charset = TerminalCharset::Utf8);
  ~TerminalBackend() override;

  void show(const Page& page, const Palette& palette) override;
  std::string pollKey() override;
  // Sleeps in poll() until a key or a size change comes. Throws InputEnded
  // when the terminal's input has ended (end of file, hang-up).
  std::string waitKey() override;
  void bell() override;
  void restore() override;

 private:
  // Waits up to `timeout` (negative: for ever) for input or a size change
  // and takes in what came; false when the wait ran out.
  bool takeInput(std::chrono::milliseconds timeout);
  // Turns the bytes taken in into keys; `final` settles a cut-off sequence.
  void parsePending(bool final);
  // The time left before a cut-off sequence counts as complete; zero once
  // it is due, negative when none is waiting.
  std::chrono::milliseconds escapeTimeLeft() const;
  void handleResize();
  void redraw();
  bool fits() const;
  void write(const std::string& bytes);

  TerminalMode mode_;
  int inFd_;
  int outFd_;
  TerminalDrawing drawing_;
  TerminalCharset charset_;
  CellRenderer renderer_;
  TerminalSize size_;
  std::unique_ptr<Page> page_;  // as last shown; null before the first show
  Palette palette_{};
  std::string pending_;  // input bytes not yet made into keys
  std::chrono::steady_clock::time_point pendingSince_;
  std::deque<std::string> keys_;
  bool inputEnded_ = false;
  bool noteShown_ = false;  // the terminal shows the note, not the page
};

// The note a terminal below 80×30 shows instead of the page, in ASCII for
// a terminal whose set is not UTF-8.
std::string terminalTooSmallNote(TerminalSize size,
                                 TerminalCharset charset = TerminalCharset::Utf8);

// Why a terminal of this TERM (nullptr: unset) cannot show the calculator,
// or nullopt when it can: "dumb" and an unset TERM give no cursor
// positioning or colours.
std::optional<std::string> unusableTerminalType(const char* term);

// The terminal back end on the given descriptors, with the colour depth that
// COLORTERM announces and the character set of the locale. Throws
// TerminalError, also for a TERM that unusableTerminalType refuses.
std::unique_ptr<Backend> makeTerminalBackend(int inFd = 0, int outFd = 1,
                                             TerminalDrawing drawing = TerminalDrawing::Cells);

}  // namespace norvek
