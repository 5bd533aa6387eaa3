// An ASCII character that stands for each character the terminal back end
// draws, for terminals that cannot show anything else: the glyphs of the PC
// character set (letters without their accents, Greek letters by the Latin
// letter nearest in sound or look, arrows and symbols by their shape) and the line and
// block characters of the line graphics ("-" and "|" for lines, "+" where
// lines meet or cross, shades and blocks by how dense they are).
#pragma once

namespace norvek {

// `c` itself for ASCII (U+0020..U+007E); the stand-in for every other
// character the terminal back end can draw; "#" for any other character.
// Never a control character, and never "?", which would read as "unknown".
char asciiStandIn(char32_t c);

}  // namespace norvek
