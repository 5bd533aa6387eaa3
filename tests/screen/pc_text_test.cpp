/*
 * Checks the text preparation for the PC character set: pcText turns UTF-8 into single code-page
 * bytes, and wrapText breaks a string into lines of limited width.
 */
#include "screen/pc_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvek {
namespace {

TEST(PcText, MapsUtf8OntoTheCodePage) {
  // The literal is split after \xFA because the f of "fr" would otherwise count as another hex
  // digit.
  EXPECT_EQ(pcText("PM 45° at 2π·fr, √x, µs"),
            "PM 45\xF8 at 2\xE3\xFA"
            "fr, \xFBx, \xE6s");
  EXPECT_EQ(pcText("−180 ωc ✓"), "-180 wc ?");
  EXPECT_EQ(pcText("a\xFF"), "a?");  // not UTF-8
}

TEST(PcText, WrapsAtBlanksAndCutsWordsLongerThanALine) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(wrapText("", 10), Lines{""});
  EXPECT_EQ(wrapText("one two three", 7), (Lines{"one two", "three"}));
  EXPECT_EQ(wrapText("one   two", 4), (Lines{"one", "two"}));
  EXPECT_EQ(wrapText("abcdefghij kl", 4), (Lines{"abcd", "efgh", "ij", "kl"}));
}

}  // namespace
}  // namespace norvek
