/*
 * Checks the line editor one key at a time, then over a whole editing session, and checks how a
 * long line wraps on the screen. The tables of KeyCase rows all feed one test: editorIn() brings a
 * new editor to the row's start state, the key is handled, and both the new state and the returned
 * EditResult are compared. That result is a redraw contract: the caller draws the line from
 * changedFrom on and blanks the cells up to oldLength. The session test follows this contract on a
 * model screen, so it catches results that would leave old characters standing.
 */
#include "text/line_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace norvek {
namespace {

// The case tables below hold views, not strings: GCC 12 at -O3 warns
// falsely of uninitialised strings in static arrays of aggregates that own
// them. A text made at run time for a table is kept here for the whole run
// (a deque never moves what it holds).
std::string_view kept(std::string text) {
  // Local to the function, so that it is built on the first call, which comes from a constant
  // below while the program is still starting.
  static std::deque<std::string> texts;
  // The returned view points into the stored string. A short string may hold its characters inside
  // the object itself, so a container that moved its elements would leave earlier views dangling.
  return texts.emplace_back(std::move(text));
}

std::string_view ext(int scanCode) {
  return kept(std::string{'\0', static_cast<char>(scanCode)});
}
// Takes capitals only: 'A' - '@' is 1 and 'Z' - '@' is 26, but a small 'a' would give 33, a
// printable character.
std::string_view ctrl(char letter) {
  return kept(std::string(1, static_cast<char>(letter - '@')));
}

const std::string kBackspace = "\b";
const std::string kTab = "\t";
const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string_view kHome = ext(71);
const std::string_view kUp = ext(72);
const std::string_view kLeft = ext(75);
const std::string_view kRight = ext(77);
const std::string_view kEnd = ext(79);
const std::string_view kDown = ext(80);
const std::string_view kInsert = ext(82);
const std::string_view kDelete = ext(83);
const std::string_view kCtrlLeft = ext(115);
const std::string_view kCtrlRight = ext(116);
const std::string_view kCtrlEnd = ext(117);
// Two zero bytes. A single zero byte is another key, one that only rings the bell.
const std::string_view kCtrlBreak = ext(0);

// The tables write its length out as 255, in cursors and in the number of x's, so they must be
// changed along with kMaxLineLength.
const std::string kFull(kMaxLineLength, 'x');
const std::string kWords = "ab  12.5 x";

// Used for both the start and the expected end of a case. `cursor` runs from 0 to the length of
// the line, where it stands just behind the last character.
struct State {
  std::string_view line;
  int cursor = 0;
  bool insert = false;
};

// An editor in the given state, reached through keys as a user would: type
// the line, go home, step right, switch insert mode on.
LineEditor editorIn(const State& state) {
  LineEditor editor;
  // The line is typed in, so a start state can't contain a control code that the editor obeys as a
  // command.
  for (const char c : state.line) editor.handleKey(std::string(1, c));
  editor.handleKey(kHome);
  // A cursor beyond the end would not fail here: Right at the end appends a blank and so changes
  // the line.
  for (int i = 0; i < state.cursor; ++i) editor.handleKey(kRight);
  // Has to come last, because Home and Right switch insert mode off.
  if (state.insert) editor.handleKey(kInsert);
  return editor;
}

// changedFrom for keys that leave nothing to redraw.
constexpr int kNoRedraw = -1;

// `name` also becomes part of the test's name, so it must be unique within its table and made of
// letters, digits or underscores.
struct KeyCase {
  const char* name;
  State start;
  std::string_view key;
  State expected;
  EditAction action;
  int changedFrom;
  bool bell = false;
};

// Without this GoogleTest would print a failing case as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class LineEditorKey : public testing::TestWithParam<KeyCase> {};

TEST_P(LineEditorKey, AppliesKey) {
  const KeyCase& c = GetParam();
  LineEditor editor = editorIn(c.start);
  // These three show that the start state was reached, so that a fault in typing or moving isn't
  // blamed on the key under test.
  ASSERT_EQ(editor.line(), c.start.line);
  ASSERT_EQ(editor.cursor(), c.start.cursor);
  ASSERT_EQ(editor.insertMode(), c.start.insert);

  const EditResult result = editor.handleKey(c.key);

  EXPECT_EQ(editor.line(), c.expected.line);
  EXPECT_EQ(editor.cursor(), c.expected.cursor);
  EXPECT_EQ(editor.insertMode(), c.expected.insert);
  // With nothing to redraw, changedFrom and oldLength must both equal the length of the line,
  // which leaves the caller nothing to draw or blank. Otherwise oldLength is the length before the
  // key: Backspace in "123" at 2 gives "13" with changedFrom 1 and oldLength 3, so cell 1 is
  // redrawn and cell 2 blanked.
  const int newLength = static_cast<int>(c.expected.line.size());
  const int oldLength = static_cast<int>(c.start.line.size());
  const EditResult expected{.action = c.action,
                            .changedFrom = c.changedFrom == kNoRedraw ? newLength : c.changedFrom,
                            .oldLength = c.changedFrom == kNoRedraw ? newLength : oldLength,
                            .cursor = c.expected.cursor,
                            .bell = c.bell};
  EXPECT_EQ(result, expected) << "action " << static_cast<int>(result.action) << " changedFrom "
                              << result.changedFrom << " oldLength " << result.oldLength
                              << " cursor " << result.cursor << " bell " << result.bell;
}

using enum EditAction;

// At the end of the line both modes extend it. A full line can still be overwritten, but a key
// that would lengthen it is refused with the bell and leaves insert mode alone. The literal after
// \x1a is split because b is a hex digit and would join the escape.
const KeyCase kWriteCases[] = {
    {"OverwriteReplaces", {"12", 1}, "9", {"19", 2}, Changed, 1},
    {"InsertInserts", {"12", 1, true}, "9", {"192", 2, true}, Changed, 1},
    {"ExtendsAtEnd", {"12", 2}, "3", {"123", 3}, Changed, 2},
    {"InsertAtEndExtends", {"12", 2, true}, "3", {"123", 3, true}, Changed, 2},
    {"CtrlAWrittenAsCode", {"", 0}, ctrl('A'), {"\x01", 1}, Changed, 0},
    {"CtrlZOverwritesAsCode",
     {"ab", 0},
     ctrl('Z'),
     {"\x1a"
      "b",
      1},
     Changed,
     0},
    {"HighByteWritten", {"", 0}, "\xb0", {"\xb0", 1}, Changed, 0},
    {"OverwriteInFullLine", {kFull, 3}, "7", {kept("xxx7" + std::string(251, 'x')), 4}, Changed, 3},
    {"ExtendFullLineRefused", {kFull, 255}, "7", {kFull, 255}, None, kNoRedraw, true},
    {"InsertInFullLineRefused", {kFull, 3, true}, "7", {kFull, 3, true}, None, kNoRedraw, true},
};
// The last argument names each test after its case instead of its index, so a single row can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Write, LineEditorKey, testing::ValuesIn(kWriteCases),
                         [](const auto& instance) { return instance.param.name; });

// Backspace at the start of the line deletes under the cursor, as Delete does. Both leave insert
// mode on, whereas Ctrl+End and Esc end it. Ending insert mode is not a change of the line, so the
// action stays None if there was nothing to delete.
const KeyCase kDeleteCases[] = {
    {"BackspaceDeletesLeft", {"123", 2}, kBackspace, {"13", 1}, Changed, 1},
    {"BackspaceAtStartDeletesUnder", {"123", 0}, kBackspace, {"23", 0}, Changed, 0},
    {"BackspaceAtEnd", {"123", 3}, kBackspace, {"12", 2}, Changed, 2},
    {"BackspaceOnEmptyLine", {"", 0}, kBackspace, {"", 0}, None, kNoRedraw},
    {"BackspaceKeepsInsert", {"123", 2, true}, kBackspace, {"13", 1, true}, Changed, 1},
    {"DeleteUnderCursor", {"123", 1}, kDelete, {"13", 1}, Changed, 1},
    {"DeleteAtEndNothing", {"123", 3}, kDelete, {"123", 3}, None, kNoRedraw},
    {"DeleteKeepsInsert", {"123", 0, true}, kDelete, {"23", 0, true}, Changed, 0},
    {"CtrlEndDeletesToEnd", {"12345", 2, true}, kCtrlEnd, {"12", 2}, Changed, 2},
    {"CtrlEDeletesToEnd", {"12345", 0}, ctrl('E'), {"", 0}, Changed, 0},
    {"CtrlEndAtEndOnlyEndsInsert", {"12", 2, true}, kCtrlEnd, {"12", 2}, None, kNoRedraw},
    {"EscDeletesLine", {"123", 2, true}, kEsc, {"", 0}, Changed, 0},
    {"CtrlUDeletesLine", {"123", 3}, ctrl('U'), {"", 0}, Changed, 0},
    {"EscOnEmptyLine", {"", 0, true}, kEsc, {"", 0}, None, kNoRedraw},
};
INSTANTIATE_TEST_SUITE_P(Delete, LineEditorKey, testing::ValuesIn(kDeleteCases),
                         [](const auto& instance) { return instance.param.name; });

// Moving ends insert mode, even where the cursor can't go further left. Right at the end is an
// edit, not a move: it appends a blank, reports Changed, and is refused with the bell once the
// line holds 255 characters.
const KeyCase kMoveCases[] = {
    {"LeftMoves", {"12", 1, true}, kLeft, {"12", 0}, Moved, kNoRedraw},
    {"LeftAtStartOnlyEndsInsert", {"12", 0, true}, kLeft, {"12", 0}, None, kNoRedraw},
    {"CtrlBracketIsLeft", {"12", 2}, "\x1d", {"12", 1}, Moved, kNoRedraw},
    {"RightMoves", {"12", 0, true}, kRight, {"12", 1}, Moved, kNoRedraw},
    {"RightAtEndAppendsBlank", {"12", 2}, kRight, {"12 ", 3}, Changed, 2},
    {"RightAtEndInInsertMode", {"12", 2, true}, kRight, {"12 ", 3}, Changed, 2},
    {"CtrlBackslashIsRight", {"12", 2}, "\x1c", {"12 ", 3}, Changed, 2},
    {"RightAtEndOfFullLine", {kFull, 255}, kRight, {kFull, 255}, None, kNoRedraw, true},
    {"HomeMoves", {"123", 2, true}, kHome, {"123", 0}, Moved, kNoRedraw},
    {"CtrlKIsHome", {"123", 3}, ctrl('K'), {"123", 0}, Moved, kNoRedraw},
    {"EndMoves", {"123", 0, true}, kEnd, {"123", 3}, Moved, kNoRedraw},
    {"CtrlNIsEnd", {"123", 1}, ctrl('N'), {"123", 3}, Moved, kNoRedraw},
};
INSTANTIATE_TEST_SUITE_P(Move, LineEditorKey, testing::ValuesIn(kMoveCases),
                         [](const auto& instance) { return instance.param.name; });

// "ab  12.5 x": words start at 0, 4, 7 and 9; the line is 10 long.
const KeyCase kWordCases[] = {
    {"NextFromWordStart", {kWords, 0, true}, kCtrlRight, {kWords, 4}, Moved, kNoRedraw},
    {"NextFromInsideWord", {kWords, 1}, kCtrlRight, {kWords, 4}, Moved, kNoRedraw},
    {"NextFromBlanks", {kWords, 2}, kCtrlRight, {kWords, 4}, Moved, kNoRedraw},
    {"NextOverPoint", {kWords, 4}, kCtrlRight, {kWords, 7}, Moved, kNoRedraw},
    {"NextToLastWord", {kWords, 7}, ctrl('F'), {kWords, 9}, Moved, kNoRedraw},
    {"NextFromLastWordToEnd", {kWords, 9}, kCtrlRight, {kWords, 10}, Moved, kNoRedraw},
    {"NextAtEnd", {kWords, 10, true}, kCtrlRight, {kWords, 10}, None, kNoRedraw},
    {"PreviousFromEnd", {kWords, 10, true}, kCtrlLeft, {kWords, 9}, Moved, kNoRedraw},
    {"PreviousFromWordStart", {kWords, 9}, kCtrlLeft, {kWords, 7}, Moved, kNoRedraw},
    {"PreviousFromBlankAfterWord", {kWords, 8}, ctrl('B'), {kWords, 7}, Moved, kNoRedraw},
    {"PreviousFromInsideWord", {kWords, 5}, kCtrlLeft, {kWords, 4}, Moved, kNoRedraw},
    {"PreviousOverBlanks", {kWords, 4}, kCtrlLeft, {kWords, 0}, Moved, kNoRedraw},
    {"PreviousAtStart", {kWords, 0}, kCtrlLeft, {kWords, 0}, None, kNoRedraw},
    {"PreviousWithoutWordStays", {"  ab", 1, true}, kCtrlLeft, {"  ab", 1}, None, kNoRedraw},
    {"NextWithoutWordToEnd", {"1 .,", 1}, kCtrlRight, {"1 .,", 4}, Moved, kNoRedraw},
};
// The point separates words just as a blank does, so 12.5 counts as two. The two directions differ
// when no word is left: next goes to the end of the line, previous stays where it is. Insert mode
// ends in either case.
INSTANTIATE_TEST_SUITE_P(Word, LineEditorKey, testing::ValuesIn(kWordCases),
                         [](const auto& instance) { return instance.param.name; });

// Stops lie at every multiple of 8, counted from the start of the line. From 3 the key writes 5
// blanks; in overwrite mode from 2 it replaces the characters at 2 to 7, and in insert mode it
// pushes the rest along. At the length limit it writes what fits and rings the bell: from 250 the
// next stop would be 256, so 5 blanks are written and the action is still Changed. Only with no
// room at all is it None.
const KeyCase kTabCases[] = {
    {"FromStart", {"", 0}, kTab, {kept(std::string(8, ' ')), 8}, Changed, 0},
    {"ToNextStop", {"abc", 3}, kTab, {"abc     ", 8}, Changed, 3},
    {"FromStopToNextStop",
     {"abcdefgh", 8},
     kTab,
     {kept("abcdefgh" + std::string(8, ' ')), 16},
     Changed,
     8},
    {"OverwritesInside", {"abcdefghij", 2}, kTab, {"ab      ij", 8}, Changed, 2},
    {"InsertsInside", {"abc", 1, true}, kTab, {"a       bc", 8, true}, Changed, 1},
    {"CtrlIIsTab", {"abcdefg", 7}, ctrl('I'), {"abcdefg ", 8}, Changed, 7},
    {"StopsAtLimit",
     {kept(std::string(250, 'x')), 250},
     kTab,
     {kept(std::string(250, 'x') + "     "), 255},
     Changed,
     250,
     true},
    {"InsertStopsAtLimit",
     {kept(std::string(254, 'x')), 1, true},
     kTab,
     {kept("x " + std::string(253, 'x')), 2, true},
     Changed,
     1,
     true},
    {"AtLimitRefused", {kFull, 255}, kTab, {kFull, 255}, None, kNoRedraw, true},
    {"OverwriteInFullLine",
     {kFull, 0},
     kTab,
     {kept(std::string(8, ' ') + kFull.substr(8)), 8},
     Changed,
     0},
};
INSTANTIATE_TEST_SUITE_P(Tab, LineEditorKey, testing::ValuesIn(kTabCases),
                         [](const auto& instance) { return instance.param.name; });

// Enter ends insert mode as well as the line, but a break leaves the state untouched. Ctrl+J does
// nothing except end insert mode. Function keys are ignored without a bell, unlike the keys of the
// next table.
const KeyCase kModeAndEndCases[] = {
    {"InsertSwitchesOn", {"12", 1}, kInsert, {"12", 1, true}, None, kNoRedraw},
    {"InsertSwitchesOff", {"12", 1, true}, kInsert, {"12", 1}, None, kNoRedraw},
    {"CtrlRSwitches", {"12", 1}, ctrl('R'), {"12", 1, true}, None, kNoRedraw},
    {"EnterEnds", {"12", 1, true}, kEnter, {"12", 1}, Enter, kNoRedraw},
    {"CtrlCBreaks", {"12", 1, true}, ctrl('C'), {"12", 1, true}, Break, kNoRedraw},
    {"CtrlBreakBreaks", {"12", 2}, kCtrlBreak, {"12", 2}, Break, kNoRedraw},
    {"CtrlJOnlyEndsInsert", {"12", 1, true}, ctrl('J'), {"12", 1}, None, kNoRedraw},
    {"F1Silent", {"12", 1, true}, ext(59), {"12", 1, true}, None, kNoRedraw},
    {"F10Silent", {"12", 1}, ext(68), {"12", 1}, None, kNoRedraw},
    {"ShiftF1Silent", {"12", 1}, ext(84), {"12", 1}, None, kNoRedraw},
    {"F12Silent", {"12", 1}, ext(134), {"12", 1}, None, kNoRedraw},
    {"EmptyKeyNothing", {"12", 1}, "", {"12", 1}, None, kNoRedraw},
};
INSTANTIATE_TEST_SUITE_P(ModeAndEnd, LineEditorKey, testing::ValuesIn(kModeAndEndCases),
                         [](const auto& instance) { return instance.param.name; });

// Keys without a role leave everything, insert mode included, as it was.
const KeyCase kBellCases[] = {
    {"Up", {"12", 1, true}, kUp, {"12", 1, true}, None, kNoRedraw, true},
    {"Down", {"12", 1}, kDown, {"12", 1}, None, kNoRedraw, true},
    {"PageUp", {"12", 1}, ext(73), {"12", 1}, None, kNoRedraw, true},
    {"PageDown", {"12", 1}, ext(81), {"12", 1}, None, kNoRedraw, true},
    {"CtrlHome", {"12", 1}, ext(119), {"12", 1}, None, kNoRedraw, true},
    {"CtrlG", {"12", 1, true}, ctrl('G'), {"12", 1, true}, None, kNoRedraw, true},
    {"CtrlL", {"12", 1}, ctrl('L'), {"12", 1}, None, kNoRedraw, true},
    {"CtrlT", {"12", 1}, ctrl('T'), {"12", 1}, None, kNoRedraw, true},
    {"CtrlCaret", {"12", 1}, "\x1e", {"12", 1}, None, kNoRedraw, true},
    {"CtrlUnderscore", {"12", 1}, "\x1f", {"12", 1}, None, kNoRedraw, true},
    {"LoneZeroByte", {"12", 1}, kept(std::string(1, '\0')), {"12", 1}, None, kNoRedraw, true},
};
INSTANTIATE_TEST_SUITE_P(Bell, LineEditorKey, testing::ValuesIn(kBellCases),
                         [](const auto& instance) { return instance.param.name; });

// Follows the redraw contract on a model of the screen cells and checks
// after every key that the cells show exactly the line.
TEST(LineEditorRedraw, ScreenFollowsLineThroughEditingSession) {
  // Chosen to lengthen, shorten and empty the line in both modes. After Ctrl+U and Esc have
  // emptied it, 6, Home, Insert and 5 give "56" with the cursor at 1; Tab then inserts 7 blanks up
  // to column 8, which leads to the line expected at the end.
  const std::vector<std::string_view> keys = {
      "1",    "2",    "3",    "4",        "5",      kTab,  "x",        kHome,      kInsert,
      "9",    "8",    kRight, kBackspace, kDelete,  kTab,  kCtrlRight, kCtrlLeft,  kEnd,
      kRight, kRight, kLeft,  kLeft,      kCtrlEnd, kHome, kBackspace, kBackspace, ctrl('U'),
      "7",    kEsc,   "6",    kHome,      kInsert,  "5",   kTab,       kEnd};
  LineEditor editor;
  // One cell more than the longest line, so at least one blank cell always follows the text.
  std::string screen(kMaxLineLength + 1, ' ');
  for (const std::string_view key : keys) {
    const EditResult r = editor.handleKey(key);
    const std::string& line = editor.line();
    // Both loops use the length after the key. If the line grew, the second does nothing; if it
    // shrank, the second clears the cells the old text still occupies.
    for (int i = r.changedFrom; i < editor.length(); ++i) screen[i] = line[i];
    for (int i = editor.length(); i < r.oldLength; ++i) screen[i] = ' ';
    // Compares the whole screen, so a changedFrom too far right or an oldLength too small shows up
    // as a stale cell. Redrawing more than needed would pass here; the tables above pin the exact
    // values.
    ASSERT_EQ(screen, line + std::string(screen.size() - line.size(), ' '))
        << "after key " << testing::PrintToString(key);
    ASSERT_EQ(r.cursor, editor.cursor());
  }
  EXPECT_EQ(editor.line(), "5       6");
}

// `startColumn` counts from 1 and `index` from 0. The expected cell is the number of rows below
// the first, then a column from 1 to 80.
struct CellCase {
  int startColumn;
  int index;
  LineCell expected;
};

// The cell follows from startColumn - 1 + index, divided by 80: the quotient is the row and the
// remainder plus 1 the column. For {14, 255} that is 268 = 3 * 80 + 28, so row 3, column 29. A
// start column of 81 already lies on the next row.
TEST(LineCellTest, WrapsAtColumn80) {
  const CellCase cases[] = {
      {21, 0, {0, 21}},  {21, 59, {0, 80}}, {21, 60, {1, 1}},   {21, 139, {1, 80}},
      {21, 140, {2, 1}}, {1, 79, {0, 80}},  {1, 80, {1, 1}},    {80, 0, {0, 80}},
      {80, 1, {1, 1}},   {81, 0, {1, 1}},   {14, 255, {3, 29}},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(lineCell(c.startColumn, c.index), c.expected)
        << "start " << c.startColumn << " index " << c.index;
  }
}

}  // namespace
}  // namespace norvek
