/*
 * Checks the way from a colour to its escape sequence: the depth is picked from a string, and a
 * colour is then written as 24-bit values or as an index into xterm's 256 colours.
 */
#include "platform/terminal/terminal_colour.h"

#include <gtest/gtest.h>

#include <string>

namespace norvek {
namespace {

TEST(TerminalColour, TwentyFourBitOnlyWhenTheTerminalSaysSo) {
  EXPECT_EQ(colourDepthFor("truecolor"), ColourDepth::TrueColour);
  EXPECT_EQ(colourDepthFor("24bit"), ColourDepth::TrueColour);
  EXPECT_EQ(colourDepthFor(nullptr), ColourDepth::Indexed256);
  EXPECT_EQ(colourDepthFor(""), ColourDepth::Indexed256);
  EXPECT_EQ(colourDepthFor("yes"), ColourDepth::Indexed256);
}

TEST(TerminalColour, NearestXtermColourComesFromTheCubeOrTheGreys) {
  struct Case {
    Rgb8 colour;
    int index;
  };
  // The cube has levels 0, 95, 135, 175, 215 and 255 and index 16 + 36r + 6g + b: 162 is nearest
  // to 175, level 3, so the dark blue is 19. Greys are 8 + 10i at index 232 + i: 170 is nearer to
  // the grey 168 than to the cube's 175, giving 248.
  const Case cases[] = {
      {{0, 0, 0}, 16},
      {{255, 255, 255}, 231},
      {{255, 0, 0}, 196},
      {{95, 135, 175}, 67},
      {{128, 128, 128}, 244},
      {{8, 8, 8}, 232},
      {{0, 0, 162}, 19},       // the calculator's dark
                               // blue background
      {{202, 202, 0}, 184},    // its yellow
      {{0, 202, 162}, 43},     // its blue-green
      {{170, 170, 170}, 248},  // light grey text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestXterm256(c.colour), c.index)
        << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
  }
}

TEST(TerminalColour, SequencesForBothDepths) {
  // Components run to 63 here: 40 becomes 162 and 63 becomes 255.
  const Rgb6 blue{0, 0, 40};
  const Rgb6 white{63, 63, 63};
  std::string out;
  appendColours(out, terminalColour(white, ColourDepth::TrueColour),
                terminalColour(blue, ColourDepth::TrueColour));
  EXPECT_EQ(out, "\x1b[38;2;255;255;255;48;2;0;0;162m");
  out.clear();
  appendColours(out, terminalColour(white, ColourDepth::Indexed256),
                terminalColour(blue, ColourDepth::Indexed256));
  EXPECT_EQ(out, "\x1b[38;5;231;48;5;19m");
}

}  // namespace
}  // namespace norvek
