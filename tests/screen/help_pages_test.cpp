#include "screen/help_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/backend.h"
#include "painting_support.h"
#include "screen/main_screen.h"

namespace norvek {
namespace {

using namespace std::string_literals;

// Hands out scripted keys and remembers the screen that was showing each
// time a key was waited for.
class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(std::vector<std::string> keys) : keys_(keys.begin(), keys.end()) {}

  void show(const Page& page, const Palette&) override { showing_ = readGrid(page); }
  std::string pollKey() override {
    ADD_FAILURE() << "the help pages wait for their keys";
    return "";
  }
  std::string waitKey() override {
    waitedOn.push_back(showing_);
    if (keys_.empty()) throw InputEnded{};
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void bell() override {}
  void restore() override {}

  std::vector<GridReading> waitedOn;

 private:
  std::deque<std::string> keys_;
  GridReading showing_{};
};

const std::string kEsc = "\x1b";
const std::string kF7 = "\0A"s;
const std::string kPageDown = "\0Q"s;

class HelpPages : public ::testing::Test {
 protected:
  // Runs the pages from the main screen with the given keys.
  std::vector<GridReading> run(std::vector<std::string> keys) {
    ScriptedBackend backend(std::move(keys));
    ConsoleIo io(*console, backend);
    paintMainScreen(*console, testing::defaultInputs());
    paletteBefore = console->palette();
    showHelpPages(*console, io);
    return backend.waitedOn;
  }

  // The page number a screen shows, from its heading; 0 for none.
  static int pageOf(const GridReading& grid) {
    if (testing::textAt(grid, 2, 5, 43) == "****   Information on Norvek program   ****") return 1;
    if (testing::textAt(grid, 3, 5, 12) == "Phase margin") return 2;
    if (testing::textAt(grid, 5, 14, 4) == "****") return 3;
    return 0;
  }

  static std::vector<int> pagesOf(const std::vector<GridReading>& screens) {
    std::vector<int> pages;
    for (const GridReading& screen : screens) pages.push_back(pageOf(screen));
    return pages;
  }

  // Left: a blank page, the main screen's text window, the palette as it was.
  void expectLeft() const {
    EXPECT_TRUE(std::all_of(console->page().pixels.begin(), console->page().pixels.end(),
                            [](std::uint8_t colour) { return colour == 0; }));
    EXPECT_EQ(console->windowTop(), 1);
    EXPECT_EQ(console->windowBottom(), 28);
    EXPECT_EQ(console->cursorRow(), 1);
    EXPECT_EQ(console->cursorColumn(), 1);
    EXPECT_EQ(console->palette(), paletteBefore);
  }

  std::unique_ptr<Console> console = testing::runConsole();
  Palette paletteBefore{};
};

TEST_F(HelpPages, SpaceGoesRoundThePages) {
  const auto screens = run({" ", " ", " ", kEsc});
  ASSERT_EQ(screens.size(), 4u);
  // Pages 1, 2 and 3 are the first, third and fourth snaps of the
  // end-to-end help session.
  testing::expectGoldenScreen("help-1", screens[0]);
  testing::expectGoldenScreen("help-3", screens[1]);
  testing::expectGoldenScreen("help-4", screens[2]);
  // Back on page 1, its headings are in colour 3 again after page 3's 7.
  EXPECT_TRUE(screens[3] == screens[0]);
  expectLeft();
}

TEST_F(HelpPages, KeysPageOrLeaveByTheirTable) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::vector<int> pagesWaitedOn;
  };
  const std::vector<Case> cases = {
      {"Page Down does nothing on page 1, pages on 2 and 3",
       {kPageDown, " ", kPageDown, kPageDown, kEsc},
       {1, 1, 2, 3, 1}},
      {"Q acts like Page Down", {"Q", " ", "Q", "Q", kEsc}, {1, 1, 2, 3, 1}},
      {"lower-case a and q and other keys are ignored",
       {"a", "q", "\r", "\0;"s, "x", "A"},
       {1, 1, 1, 1, 1, 1}},
      {"F7 leaves", {kF7}, {1}},
      {"A leaves from page 2", {" ", "A"}, {1, 2}},
      {"Esc leaves from page 3", {" ", " ", kEsc}, {1, 2, 3}},
      {"a two-byte key ending in 27 leaves", {"\0\x1b"s}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pagesOf(run(c.keys)), c.pagesWaitedOn);
    expectLeft();
  }
}

TEST_F(HelpPages, EndOfInputWhileWaitingPropagates) {
  EXPECT_THROW(run({" ", "q"}), InputEnded);
}

}  // namespace
}  // namespace norvek
