/*
 * Checks how the results are written to the main screen by reading text and colours back from the
 * page's pixels. Each test starts on a freshly painted screen with the default inputs and no
 * results yet. Several tests go through recomputeAndShow, which fills the fixture's design record
 * and changes the result fields only when it returns true; others call showResults, blankResults
 * or the prompt functions directly. The order of kWorkedExample must match kResultFields, because
 * the overflow test splits both lists at the same index.
 */
#include "screen/results_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/runtime_error.h"
#include "calc/filter_design.h"
#include "calc/filter_synthesis.h"
#include "painting_support.h"
#include "screen/main_screen.h"
#include "screen/result_fields.h"

namespace norvek {
namespace {

using testing::cellAt;
using testing::defaultInputs;
using testing::textAt;

// Row and column count from 1, and text includes the padding blanks, so its length is also the
// number of cells compared.
struct Shown {
  int row;
  int column;
  std::string_view text;
};

// The worked example of the default inputs, field by field in print order.
constexpr std::array<Shown, 9> kWorkedExample = {{
    {21, 8, "   28.90n"},
    {25, 28, "  495.33n"},
    {21, 28, "   2.41k"},
    {17, 30, "  43.84k"},
    {21, 41, "  2.89n"},
    {9, 58, "z  =   0.775 "},
    {12, 58, "fc =     332 Hz"},
    {13, 58, "fn =     206 Hz"},
    {25, 55, "-> Ts =   5.044 ms"},
}};

// GoogleTest builds a new fixture for each test, so neither the page nor the design record carries
// over from one test to the next.
class ResultsPanel : public ::testing::Test {
 protected:
  void SetUp() override { paintMainScreen(*console, defaultInputs()); }

  GridReading grid() const { return readGrid(console->page()); }

  void expectShown(const Shown& field) const {
    const GridReading now = grid();
    EXPECT_EQ(textAt(now, field.row, field.column, static_cast<int>(field.text.size())),
              field.text);
    for (int i = 0; i < static_cast<int>(field.text.size()); ++i) {
      const CellReading& cell = cellAt(now, field.row, field.column + i);
      // A blank inside the text reads back as an empty cell, not as a glyph, so only the visible
      // characters are held to colour 7.
      if (cell.kind == CellReading::Kind::FontGlyph) {
        EXPECT_EQ(cell.colour, 7);
      }
    }
  }

  // Every cell of the field is empty.
  void expectEmpty(const ResultField& field) const {
    const int width = static_cast<int>(field.templateText.size());
    EXPECT_EQ(textAt(grid(), field.row, field.column, width), std::string(width, ' '))
        << field.label;
  }

  std::unique_ptr<Console> console = testing::runConsole();
  FilterDesign design;
};

TEST_F(ResultsPanel, DefaultsShowTheWorkedExample) {
  EXPECT_TRUE(recomputeAndShow(*console, defaultInputs(), design));
  for (const Shown& field : kWorkedExample) expectShown(field);
  // Nothing else on the screen changed: the screen after Space at the start.
  testing::expectGoldenScreen("space_defaults", grid());
  EXPECT_EQ(console->textColour(), 7);
}

TEST_F(ResultsPanel, DampingGuardDecidesWhetherTheFieldsChange) {
  ASSERT_TRUE(recomputeAndShow(*console, defaultInputs(), design));
  // A copy of the whole page, so that the later comparison covers every pixel and not just the
  // result fields.
  const Page withDefaults = console->page();

  LoopParameters p = defaultInputs();
  p.ph = 70;  // z about 1.19
  showPromptMessage(*console, "6. ph  / deg: ? 70");
  EXPECT_FALSE(recomputeAndShow(*console, p, design));
  EXPECT_GT(design.z, 0.99f);
  // The prompt row is blanked and the results of the defaults stay.
  EXPECT_TRUE(console->page().pixels == withDefaults.pixels);

  p.ph = 60;
  EXPECT_TRUE(recomputeAndShow(*console, p, design));
  expectShown({9, 58, "z  =   0.965 "});
}

// The rejected inputs come first here: with no earlier results to keep, the page must stay exactly
// as painted.
TEST_F(ResultsPanel, GuardFailingAfterABuildLeavesTheFieldsEmpty) {
  LoopParameters p = defaultInputs();
  p.ph = 70;
  const Page built = console->page();
  EXPECT_FALSE(recomputeAndShow(*console, p, design));
  EXPECT_TRUE(console->page().pixels == built.pixels);
}

TEST_F(ResultsPanel, ValuesTooWideForTheirFieldsWidenIt) {
  LoopParameters p = defaultInputs();
  p.B = 0.01f;
  ASSERT_TRUE(recomputeAndShow(*console, p, design));
  const GridReading now = grid();
  // C2 and C3 carry the overflow mark and run two cells past their fields.
  EXPECT_EQ(textAt(now, 25, 28, 12), "%473153.03n ");
  EXPECT_EQ(textAt(now, 21, 41, 10), "%9515.22n ");
  // The other seven end where their templates end.
  for (const ResultField& field : kResultFields) {
    if (field.label == "C2" || field.label == "C3") continue;
    // The first cell after the field. A value that grew by one character would put a glyph here,
    // and the check of end - 1 catches one that came out too short or shifted.
    const int end = field.column + static_cast<int>(field.templateText.size());
    EXPECT_EQ(cellAt(now, field.row, end - 1).kind, field.templateText.back() == ' '
                                                        ? CellReading::Kind::Empty
                                                        : CellReading::Kind::FontGlyph)
        << field.label;
    EXPECT_EQ(cellAt(now, field.row, end).kind, CellReading::Kind::Empty) << field.label;
  }
}

TEST_F(ResultsPanel, ScalingOverflowKeepsTheFieldsPrintedBeforeIt) {
  ASSERT_TRUE(synthesizeFilter(defaultInputs(), design));
  design.C3 = 1e30f;  // 10^39 nF: beyond the single range
  try {
    showResults(*console, design);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(ErrorNumber::Overflow));
  }
  // The four fields before C3 are already on the page when its scaling fails, and nothing takes
  // them back; C3, at index 4, and the fields after it stay blank.
  for (std::size_t i = 0; i < 4; ++i) expectShown(kWorkedExample[i]);
  for (std::size_t i = 4; i < kResultFields.size(); ++i) expectEmpty(kResultFields[i]);
}

TEST_F(ResultsPanel, BlankResultsEmptiesEveryField) {
  // The picture reaches into a field: the end of C2's lower plate lies in cell (25, 28). The
  // expected grid therefore starts from the painted screen and has every field cell emptied.
  GridReading expected = grid();
  for (const ResultField& field : kResultFields) {
    for (int i = 0; i < static_cast<int>(field.templateText.size()); ++i) {
      expected[static_cast<std::size_t>((field.row - 1) * kGridColumns + field.column - 1 + i)] =
          {};
    }
  }
  ASSERT_TRUE(recomputeAndShow(*console, defaultInputs(), design));
  blankResults(*console);
  EXPECT_TRUE(grid() == expected);
  EXPECT_EQ(console->textColour(), 7);
}

TEST_F(ResultsPanel, PromptMessageAndItsBlanking) {
  showPromptMessage(*console, kOverdampedMessage);
  GridReading now = grid();
  EXPECT_EQ(textAt(now, 16, 7, 22), " Overdamped, z > 0.99 ");
  EXPECT_EQ(cellAt(now, 16, 8).colour, 14);
  EXPECT_EQ(console->textColour(), 7);

  // The blanking covers columns 8 to 28: a longer prompt keeps its tail.
  showPromptMessage(*console, "3. Kv  / MHz/V: ? 123456789012");
  clearPromptRow(*console);
  now = grid();
  EXPECT_EQ(textAt(now, 16, 7, 32), std::string(22, ' ') + "456789012 ");
}

}  // namespace
}  // namespace norvek
