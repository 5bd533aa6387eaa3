#include "screen/main_screen.h"

#include <string_view>
#include <type_traits>
#include <variant>

#include "screen/schematic.h"
#include "screen/value_entry.h"

namespace norvek {
namespace {

constexpr std::string_view kStatusText =
    "    < F1 > info                                        < F7 > exit      Vaxel";
constexpr std::string_view kTitleText = "  Passive PLL Filter  ";
constexpr int kTitleColumn = 23;

constexpr char kShade = static_cast<char>(176);  // light shade of code page 437
constexpr char kUnderscore = '_';

// What an input line prints: text only, or a template with one input.
using InputValue = std::variant<std::monostate, double LoopParameters::*, float LoopParameters::*,
                                std::int32_t LoopParameters::*>;

struct InputLine {
  int row;
  int column;
  std::string_view text;  // a plain line, or a numeric template
  InputValue value;
};

constexpr std::array<InputLine, 12> kInputList = {{
    {3, 8, "Calculates passive loop filter components for a charge pump type", {}},
    {4, 8, "synthesizer.", {}},
    {7, 8, "1. fv =######.#### MHz   (VCO)", &LoopParameters::fv},
    {8, 8, "2. fr =   ######.# kHz   (ref.)", &LoopParameters::fr},
    {9, 8, "3. Kv =   ######.# MHz/V", &LoopParameters::Kv},
    {10, 8, "4. Ip =   ######.# mA    (current output)", &LoopParameters::Ip},
    {11, 8, "5. B  =   ######.# kHz   (2.order loop BW)", &LoopParameters::B},
    {12, 8, "6. ph =      ###.# deg   (phase margin)", &LoopParameters::ph},
    {13, 8, "7. Att =      #### dB    (fr att. by R3C3)", &LoopParameters::Att},
    {22, 55, "8. fh = ####### kHz   ", &LoopParameters::fh},
    {23, 55, "9. fe = ####### kHz   ", &LoopParameters::fe},
    {7, 58, "N = ########", &LoopParameters::N},
}};

// One byte at each column of a row, each as its own line, so that a row
// outside the text window can be filled without scrolling it.
void fillRow(Console& console, int row, char byte) {
  for (int column = 1; column <= kGridColumns; ++column) {
    console.moveCursor(row, column);
    console.printLine(std::string_view(&byte, 1));
  }
}

}  // namespace

void paintMainScreen(Console& console, const LoopParameters& parameters) {
  console.clearScreen(1);
  console.clearScreen(0);
  for (const PaletteSetting& entry : kMainPalette) {
    console.setPaletteEntry(entry.index, entry.colourValue);
  }
  // The schematic's colour and scale are the constants kSchematicColour and
  // kSchematicScale; drawSchematic reads them.
  paintBars(console);
  console.setTextColour(kSchematicColour);
  drawSchematic(console);
  console.setTextColour(kListColour);
  paintInputList(console, parameters);
}

void paintBars(Console& console) {
  // Ending the line on row 30 scrolls the text window; the page has just
  // been cleared, so the scroll moves only blank rows.
  console.moveCursor(30, 1);
  console.setTextColour(kBarTextColour);
  console.printLine(kStatusText);
  console.setTextRows(1, 30);
  console.setTextColour(kBandColour);
  fillRow(console, 29, kUnderscore);
  console.setTextRows(1, 28);
  fillRow(console, 1, kShade);
  console.setTextColour(kBarTextColour);
  console.moveCursor(1, kTitleColumn);
  console.printLine(kTitleText);
  console.setTextColour(kListColour);
}

void paintInputList(Console& console, const LoopParameters& parameters) {
  for (const InputLine& line : kInputList) {
    console.moveCursor(line.row, line.column);
    std::visit(
        [&](auto member) {
          if constexpr (std::is_same_v<decltype(member), std::monostate>) {
            console.printLine(line.text);
          } else {
            console.printFormatted(line.text, parameters.*member);
          }
        },
        line.value);
  }
}

std::optional<InputLineSpot> inputLineAt(int row, int column) {
  for (const InputLine& line : kInputList) {
    const int width = static_cast<int>(line.text.size());
    if (line.row != row || column < line.column || column >= line.column + width) continue;
    // The entry whose input the line shows: its first key is the number key.
    const auto entryKey = [](auto member) -> char {
      if constexpr (std::is_same_v<decltype(member), std::monostate>) {
        return 0;
      } else {
        for (const ValueEntry& entry : kValueEntries) {
          if (entry.input->variable == ParameterField(member)) return entry.keys.front();
        }
        return 0;
      }
    };
    const char key = std::visit(entryKey, line.value);
    if (key == 0) return std::nullopt;
    return InputLineSpot{line.row, line.column, width, line.text.substr(0, line.text.find('=') + 1),
                         key};
  }
  return std::nullopt;
}

}  // namespace norvek
