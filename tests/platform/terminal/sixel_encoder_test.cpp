// The sixel image of a page: exact bytes for small pictures, and a decoder
// that paints the image back to check a whole calculator page.
#include "platform/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace norvek {
namespace {

// Starts a sixel image. The 1 in P0;1;0 leaves unpainted pixels as they are, and the quoted part
// gives square pixels and a size of 640 × 480.
const std::string kHead = "\x1bP0;1;0q\"1;1;640;480";
const std::string kEnd = "\x1b\\";
// Each entry is #register;2;red;green;blue, where 2 selects RGB in percent. The image tests use an
// empty palette, so all sixteen are black.
const std::string kBlackRegisters =
    "#0;2;0;0;0#1;2;0;0;0#2;2;0;0;0#3;2;0;0;0#4;2;0;0;0#5;2;0;0;0#6;2;0;0;0#7;2;0;0;0"
    "#8;2;0;0;0#9;2;0;0;0#10;2;0;0;0#11;2;0;0;0#12;2;0;0;0#13;2;0;0;0#14;2;0;0;0#15;2;0;0;0";
// '~' is 63 + 63, all six rows set: colour 0 painted over 640 columns.
const std::string kBlankBand = "#0!640~";

struct Pixel {
  int x;
  int y;
  std::uint8_t colour;
};

struct ImageCase {
  const char* name;
  std::vector<Pixel> pixels;  // on a page all colour 0
  int band;                   // the one band they change
  // For the top left pixel, colour 0 lacks bit 0 in the first column, 63 + 62 = '}', then fills
  // 639 columns. '$' goes back to the left edge and colour 1 adds its one bit, 63 + 1 = '@'.
  std::string bandText;
};

// Sixel characters are 63 + the six rows' bits, the top row bit 0.
const ImageCase kImageCases[] = {
    {"blank page", {}, 0, kBlankBand},
    {"top left pixel", {{0, 0, 1}}, 0, "#0}!639~$#1@"},
    {"a run of three stays written out", {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, 0, "#0}}}!637~$#1@@@"},
    {"a run of four is counted",
     {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}},
     0,
     "#0!4}!636~$#1!4@"},
    {"a column of six: leading empties kept, trailing dropped",
     {{3, 0, 2}, {3, 1, 2}, {3, 2, 2}, {3, 3, 2}, {3, 4, 2}, {3, 5, 2}},
     0,
     "#0~~~?!636~$#2???~"},
    {"bottom row of a band, colours in ascending order",
     {{0, 11, 15}, {1, 11, 15}, {2, 11, 15}, {3, 11, 15}, {4, 11, 9}},
     1,
     "#0!5^!635~$#9!4?_$#15!4_"},
    {"the last pixel of the page", {{639, 479, 7}}, 79, "#0!639~^$#7!639?_"},
};

// GoogleTest finds this by name and prints the case's name; otherwise a failure would show the
// bytes of the struct.
void PrintTo(const ImageCase& c, std::ostream* os) {
  *os << c.name;
}

class SixelImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SixelImage, EncodesExactly) {
  const ImageCase& c = GetParam();
  auto page = std::make_unique<Page>();
  for (const Pixel& p : c.pixels) page->at(p.x, p.y) = p.colour;
  std::string expected = kHead + kBlackRegisters;
  // 480 rows make 80 bands of six. '-' stands between bands, none after the last.
  for (int band = 0; band < 80; ++band) {
    if (band > 0) expected += '-';
    expected += band == c.band ? c.bandText : kBlankBand;
  }
  expected += kEnd;
  EXPECT_EQ(encodeSixel(*page, Palette{}), expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SixelImage, ::testing::ValuesIn(kImageCases));

TEST(SixelEncoder, ChannelsScaleToHundredRounded) {
  struct Case {
    int value;
    int channel;
  };
  // 1·100/63 = 1.59, 31·100/63 = 49.2, 32·100/63 = 50.8, 62·100/63 = 98.4.
  for (const Case c :
       {Case{0, 0}, Case{1, 2}, Case{31, 49}, Case{32, 51}, Case{62, 98}, Case{63, 100}}) {
    // Cutting off the fraction would give 1 for 1 and 50 for 32; rounding up would give 50 for 31
    // and 99 for 62.
    EXPECT_EQ(sixelChannel(c.value), c.channel) << c.value;
  }
}

TEST(SixelEncoder, WritesEveryRegisterFromThePalette) {
  Palette palette{};
  palette[0] = {63, 0, 0};
  // Three different parts, so swapped channels would show: they become 2;49;51.
  palette[5] = {1, 31, 32};
  palette[15] = {63, 63, 63};
  auto page = std::make_unique<Page>();
  const std::string image = encodeSixel(*page, palette);
  ASSERT_EQ(image.compare(0, kHead.size(), kHead), 0);
  // The search starts one byte after the first '#', so it finds the second register and the text
  // cut out is register 0 alone.
  const std::string registers =
      image.substr(kHead.size(), image.find('#', kHead.size() + 1) - kHead.size());
  EXPECT_EQ(registers, "#0;2;100;0;0");
  EXPECT_NE(image.find("#4;2;0;0;0#5;2;2;49;51#6;2;0;0;0"), std::string::npos);
  EXPECT_NE(image.find("#15;2;100;100;100#0!640~"), std::string::npos);
}

// A strict reader of what encodeSixel writes: the registers it defines and
// the colour index every pixel was painted with.
struct DecodedImage {
  std::unique_ptr<Page> page = std::make_unique<Page>();
  // The page starts as all colour 0, so it cannot tell a pixel painted with 0 from one never
  // painted; this does.
  std::vector<bool> painted = std::vector<bool>(kPageWidth * kPageHeight, false);
  std::array<std::optional<std::array<int, 3>>, 16> registers{};
};

class SixelReader {
 public:
  // Keeps a view, so the text must outlive the reader.
  explicit SixelReader(std::string_view text) : text_(text) {}

  DecodedImage read() {
    DecodedImage image;
    expect("\x1bP0;1;0q");
    expect("\"1;1;640;480");
    int colour = -1;
    int x = 0;
    int y = 0;
    // at() is also true when the text has run out, so an image without its end mark leaves the
    // loop too. The step of 2 then puts pos_ past the end and the size check reports it.
    while (!at("\x1b\\")) {
      const char c = next();
      if (c == '#') {
        colour = number();
        // "#5" alone selects colour 5; followed by ";2;" and three numbers it defines the register
        // as well.
        if (peek() == ';') {
          expect(";2;");
          std::array<int, 3> rgb{};
          rgb[0] = number();
          expect(";");
          rgb[1] = number();
          expect(";");
          rgb[2] = number();
          if (colour < 0 || colour > 15) fail("register out of range");
          image.registers[static_cast<std::size_t>(colour)] = rgb;
        }
      } else if (c == '$') {
        // Back to the left edge of the same band, where the next colour is laid into the pixels
        // left open.
        x = 0;
      } else if (c == '-') {
        x = 0;
        y += 6;
      } else if (c == '!') {
        const int count = number();
        const char sixel = next();
        for (int i = 0; i < count; ++i) paint(image, colour, x++, y, sixel);
      } else {
        paint(image, colour, x++, y, c);
      }
    }
    pos_ += 2;
    if (pos_ != text_.size()) fail("bytes after the end");
    return image;
  }

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  void fail(const std::string& what) {
    // Keeps the first error, since those after it may merely follow from it.
    if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
  }
  bool at(std::string_view s) const { return text_.substr(pos_, s.size()) == s || done(); }
  bool done() const { return pos_ >= text_.size(); }
  char peek() const { return done() ? '\0' : text_[pos_]; }
  char next() {
    if (done()) {
      fail("unexpected end");
      // paint rejects this value, as it lies below '?'.
      return '\0';
    }
    return text_[pos_++];
  }
  void expect(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) fail("expected " + std::string(s));
    pos_ += s.size();
  }
  int number() {
    // Without a digit the error is recorded and the result is 0, so a repeat paints nothing.
    if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("expected a number");
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) value = value * 10 + (next() - '0');
    return value;
  }
  void paint(DecodedImage& image, int colour, int x, int y, char sixel) {
    if (sixel < '?' || sixel > '~') return fail("not a sixel character");
    if (colour < 0) return fail("sixel before any colour");
    if (x >= kPageWidth) return fail("sixel right of the image");
    // Bit 0 is the top row: '^' gives 31, the upper five rows, and '_' gives 32, the bottom one.
    const int bits = sixel - '?';
    for (int row = 0; row < 6; ++row) {
      if ((bits & (1 << row)) == 0) continue;
      if (y + row >= kPageHeight) return fail("sixel below the image");
      const auto i = static_cast<std::size_t>((y + row) * kPageWidth + x);
      // Each pixel must come from exactly one colour; an image that is right merely through
      // overpainting is refused.
      if (image.painted[i]) return fail("pixel painted twice");
      image.painted[i] = true;
      image.page->pixels[i] = static_cast<std::uint8_t>(colour);
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

// Text in several colours, a frame and a diagonal, a recoloured entry: the
// kinds of pixels a calculator screen has.
std::unique_ptr<Console> calculatorLikePage() {
  auto console = std::make_unique<Console>();
  console->setTextColour(14);
  console->moveCursor(1, 30);
  console->printLine("LOOP FILTER");
  console->setTextColour(15);
  console->moveCursor(3, 2);
  console->printLine("fv = 500.0 MHz   fr = 12.5 kHz   N = 40000");
  console->setTextColour(10);
  console->moveCursor(29, 1);
  console->printLine("F1 help  F7 leave  space compute");
  // Moves to (10, 60) without drawing, then draws a frame in colour 3 with its opposite corner at
  // (629, 360).
  console->drawTurtle("bm10,60 c3 r619 d300 l619 u300");
  console->drawLine(20, 70, 400, 350, 12);
  // Changes the frame's colour, so register 3 is compared with the palette as it stands after the
  // change.
  console->setPaletteEntry(3, 40 + 256 * 21 + 65536 * 63);
  return console;
}

TEST(SixelEncoder, DecodesBackToTheSamePage) {
  const auto console = calculatorLikePage();
  const std::string image = encodeSixel(console->page(), console->palette());
  SixelReader reader(image);
  const DecodedImage decoded = reader.read();
  ASSERT_FALSE(reader.failed()) << reader.error();

  int unpainted = 0;
  int wrong = 0;
  for (std::size_t i = 0; i < decoded.painted.size(); ++i) {
    // Counted apart from wrong pixels: an unpainted one reads as colour 0 and would match wherever
    // the page is 0.
    if (!decoded.painted[i]) ++unpainted;
    if (decoded.page->pixels[i] != console->page().pixels[i]) ++wrong;
  }
  EXPECT_EQ(unpainted, 0);
  EXPECT_EQ(wrong, 0);
  for (std::size_t n = 0; n < 16; ++n) {
    // All sixteen registers must be defined, also those of colours the page does not use.
    ASSERT_TRUE(decoded.registers[n].has_value()) << n;
    const Rgb6& colour = console->palette()[n];
    const std::array<int, 3> expected{sixelChannel(colour.red), sixelChannel(colour.green),
                                      sixelChannel(colour.blue)};
    EXPECT_EQ(*decoded.registers[n], expected) << n;
  }
  // The page is not trivial: the decoder saw more than colour 0.
  int coloured = 0;
  for (const std::uint8_t p : console->page().pixels) coloured += p != 0;
  // The frame has 2 · (619 + 300) = 1838 pixels and the diagonal about 380, which exceeds 2000
  // before any text.
  EXPECT_GT(coloured, 2000);
}

}  // namespace
}  // namespace norvek
