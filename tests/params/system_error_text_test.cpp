/*
 * Checks the table of errno texts against the C library's own wording, and checks that looking up
 * an errno the table lacks falls back to the library.
 */
#include "params/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <system_error>

namespace norvek {
namespace {

#ifdef __GLIBC__
// The texts are the GNU C library's, which the native build reports anyway.
TEST(SystemErrorText, AreTheGnuCLibrarysTexts) {
  for (const SystemErrorText& entry : systemErrorTexts()) {
    EXPECT_EQ(entry.text, std::generic_category().message(entry.errnoValue))
        << "errno " << entry.errnoValue;
  }
}
#endif

TEST(SystemErrorText, OneTextPerErrnoAndTheCLibrarysForTheRest) {
  std::set<int> seen;
  for (const SystemErrorText& entry : systemErrorTexts()) {
    EXPECT_TRUE(seen.insert(entry.errnoValue).second) << "errno " << entry.errnoValue << " twice";
  }
  EXPECT_EQ(systemErrorText(EIO), "Input/output error");
  // ECHILD must stay out of the table, or the next check would no longer reach the fallback.
  EXPECT_FALSE(seen.contains(ECHILD));
  EXPECT_EQ(systemErrorText(ECHILD), std::generic_category().message(ECHILD));
}

}  // namespace
}  // namespace norvek
