/*
 * Checks how the window's scale and renderer are read from the environment. Each case sets or
 * unsets a variable, reads the options with a string stream to catch warnings, and puts the
 * environment back when its scope ends. The environment belongs to the whole process, so a
 * variable left behind would reach later tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/window/window_backend.h"

namespace norvek {
namespace {

// Sets or unsets a variable for the life of one case.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate what
    // getenv returned. An unset variable leaves old_ empty, which differs from a variable set to
    // "".
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WindowOptionsTest, ScaleFromTheEnvironmentOrAWarningAndTheAutomaticOne) {
  struct Case {
    std::optional<std::string> scale;
    int expected;
    bool warns;
  };
  const Case cases[] = {
      {std::nullopt, 0, false},  // unset: automatic
      {"", 0, false},            // set empty: as unset
      {"3", 3, false},           // a scale
      {"8", 8, false},           // the largest
      {"9", 0, true},            // above the largest
      {"0", 0, true},            // below the smallest
      {"1.5", 0, true},          // not whole
      {"big", 0, true},          // not a number
  };
  for (const Case& c : cases) {
    const ScopedVariable scale("NORVEK_WINDOW_SCALE", c.scale);
    std::ostringstream warnings;
    const WindowOptions options = windowOptionsFromEnvironment(warnings);
    const std::string shown = c.scale ? '"' + *c.scale + '"' : "unset";
    EXPECT_EQ(options.scale, c.expected) << shown;
    if (c.warns) {
      // Reading *c.scale needs a value here: a case with nullopt must not expect a warning.
      EXPECT_EQ(warnings.str(), "norvek: NORVEK_WINDOW_SCALE=" + *c.scale +
                                    " is not a whole number from 1 to 8; using the automatic "
                                    "scale\n");
    } else {
      EXPECT_EQ(warnings.str(), "") << shown;
    }
  }
}

TEST(WindowOptionsTest, SoftwareRendererUnlessOneIsNamed) {
  {
    const ScopedVariable renderer("NORVEK_WINDOW_RENDERER", std::nullopt);
    std::ostringstream warnings;
    EXPECT_EQ(windowOptionsFromEnvironment(warnings).renderer, "");
  }
  const ScopedVariable renderer("NORVEK_WINDOW_RENDERER", "opengl");
  std::ostringstream warnings;
  EXPECT_EQ(windowOptionsFromEnvironment(warnings).renderer, "opengl");
}

}  // namespace
}  // namespace norvek
