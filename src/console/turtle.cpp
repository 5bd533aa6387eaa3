/*
 * Interprets a string of pen commands in one pass, without drawing anything itself. The run loop
 * takes a letter at a time and hands it to a command, which reads its own numbers and advances the
 * shared position past them. Every move ends in moveTo, which lists the stroke, moves the pen and
 * uses up the pending prefixes. The caller's pen and stroke list are changed as the string runs,
 * so commands before an error have already taken effect.
 */
#include "console/turtle.h"

#include <algorithm>

#include "base/runtime_error.h"

namespace norvek {
namespace {

// 64 bits wide because std::min in colourCommand needs both arguments of one type.
constexpr std::int64_t kMaxColour = 15;

[[noreturn]] void illegal() {
  throw RuntimeError(ErrorNumber::IllegalFunctionCall);
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isNameChar(char c) {
  return isNameStart(c) || isDigit(c);
}
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  return pos;
}

// "=" name: the variable's value; `pos` is just after the "=".
TurtleNumber readReference(std::string_view text, std::size_t pos,
                           std::span<const TurtleVariable> variables) {
  pos = skipBlanks(text, pos);
  const std::size_t start = pos;
  if (pos >= text.size() || !isNameStart(text[pos])) illegal();
  while (pos < text.size() && isNameChar(text[pos])) ++pos;
  const std::string_view name = text.substr(start, pos - start);
  // The comparison is exact, so names are case-sensitive although command letters are not. The
  // name also takes in every letter and digit that follows: "=nu5" looks up nu5, and "=n;u5" is
  // needed for n and then a move.
  const auto found = std::find_if(variables.begin(), variables.end(),
                                  [&](const TurtleVariable& v) { return v.name == name; });
  if (found == variables.end()) illegal();
  return {found->value, pos};
}

// One to five digits; blanks between digits are skipped.
TurtleNumber readDigits(std::string_view text, std::size_t pos) {
  std::int64_t value = 0;
  int digits = 0;
  for (;;) {
    const std::size_t next = skipBlanks(text, pos);
    if (next >= text.size() || !isDigit(text[next])) break;
    // Leading zeros count too, so 000012 is refused although its value is small.
    if (++digits > kTurtleMaxDigits) illegal();
    value = value * 10 + (text[next] - '0');
    pos = next + 1;
  }
  if (digits == 0) illegal();
  return {value, pos};
}

// The sums arrive in 64 bits, so they cannot wrap before this test. From x = 320 the command
// r99999 gives 100319, which raises Overflow; after the test the casts to int lose nothing.
PixelPoint checkedPoint(std::int64_t x, std::int64_t y) {
  if (x < kPixelMin || x > kPixelMax || y < kPixelMin || y > kPixelMax) {
    throw RuntimeError(ErrorNumber::Overflow);
  }
  return {static_cast<int>(x), static_cast<int>(y)};
}

// The step of a one-letter move by n pixels, y growing downwards.
bool moveDirection(char letter, int& dx, int& dy) {
  switch (letter) {
    case 'u':
      dx = 0, dy = -1;
      return true;
    case 'd':
      dx = 0, dy = 1;
      return true;
    case 'l':
      dx = -1, dy = 0;
      return true;
    case 'r':
      dx = 1, dy = 0;
      return true;
    // A diagonal moves n pixels on both axes: e10 from (320, 240) ends at (330, 230).
    case 'e':
      dx = 1, dy = -1;
      return true;
    case 'f':
      dx = 1, dy = 1;
      return true;
    case 'g':
      dx = -1, dy = 1;
      return true;
    case 'h':
      dx = -1, dy = -1;
      return true;
    default:
      return false;
  }
}

class Interpreter {
 public:
  Interpreter(std::string_view text, std::span<const TurtleVariable> variables, TurtlePen& pen,
              std::vector<TurtleStroke>& strokes)
      : text_(text), variables_(variables), pen_(pen), strokes_(strokes) {}

  void run() {
    for (;;) {
      while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == ';')) ++pos_;
      if (pos_ >= text_.size()) return;
      // The position passes the letter before the command runs, so numbers are read from the byte
      // behind it.
      command(lower(text_[pos_++]));
    }
  }

 private:
  std::int64_t number() {
    const TurtleNumber n = readTurtleNumber(text_, pos_, variables_);
    pos_ = n.end;
    return n.value;
  }

  void command(char letter) {
    int dx = 0;
    int dy = 0;
    if (moveDirection(letter, dx, dy)) {
      // The count may be negative, which reverses the move: u-5 goes down by 5.
      const std::int64_t n = startsTurtleNumber(text_, pos_) ? number() : 1;
      moveTo(checkedPoint(pen_.position.x + dx * n, pen_.position.y + dy * n));
      return;
    }
    switch (letter) {
      case 'm':
        return moveCommand();
      case 'b':
        pen_.blank = true;
        return;
      case 'n':
        pen_.noUpdate = true;
        return;
      case 'c':
        return colourCommand();
      default:
        illegal();
    }
  }

  // m x,y: relative when the first byte of x is a sign.
  void moveCommand() {
    pos_ = skipBlanks(text_, pos_);
    // Looked at before number() consumes the sign. Only the text of x decides: "m10,-5" is
    // absolute, and so is "m=dx;,=dy;" even when dx is negative, while "m+=dx;,=dy;" is relative.
    const bool relative = pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
    const std::int64_t x = number();
    pos_ = skipBlanks(text_, pos_);
    if (pos_ >= text_.size() || text_[pos_] != ',') illegal();
    ++pos_;
    const std::int64_t y = number();
    if (relative) {
      moveTo(checkedPoint(pen_.position.x + x, pen_.position.y + y));
    } else {
      moveTo(checkedPoint(x, y));
    }
  }

  void colourCommand() {
    const std::int64_t colour = number();
    if (colour < 0) illegal();
    // Limited before the cast, as 300 would otherwise wrap to 44 instead of giving 15.
    pen_.colour = static_cast<std::uint8_t>(std::min(colour, kMaxColour));
  }

  void moveTo(PixelPoint target) {
    // The stroke starts at the old position, so it is stored before the pen moves. Both prefixes
    // are then cleared and so last for one move: "nu10r5" draws up and then right from the same
    // point. A prefix at the end of a string stays in the pen for the next one.
    if (!pen_.blank) strokes_.push_back({pen_.position, target, pen_.colour});
    if (!pen_.noUpdate) pen_.position = target;
    pen_.blank = false;
    pen_.noUpdate = false;
  }

  std::string_view text_;
  std::span<const TurtleVariable> variables_;
  TurtlePen& pen_;
  std::vector<TurtleStroke>& strokes_;
  std::size_t pos_ = 0;
};

}  // namespace

bool startsTurtleNumber(std::string_view text, std::size_t pos) {
  pos = skipBlanks(text, pos);
  if (pos >= text.size()) return false;
  const char c = text[pos];
  return isDigit(c) || c == '+' || c == '-' || c == '=';
}

TurtleNumber readTurtleNumber(std::string_view text, std::size_t pos,
                              std::span<const TurtleVariable> variables) {
  pos = skipBlanks(text, pos);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    pos = skipBlanks(text, pos + 1);
  }
  TurtleNumber n = pos < text.size() && text[pos] == '=' ? readReference(text, pos + 1, variables)
                                                         : readDigits(text, pos);
  if (negative) n.value = -n.value;
  // Takes the separator along with the number, so that in "m=x;,=y;" the comma is the next byte
  // moveCommand sees.
  if (n.end < text.size() && text[n.end] == ';') ++n.end;
  return n;
}

void runTurtle(DrawString commands, std::span<const TurtleVariable> variables, TurtlePen& pen,
               std::vector<TurtleStroke>& strokes) {
  Interpreter(commands, variables, pen, strokes).run();
}

}  // namespace norvek
