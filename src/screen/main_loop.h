// The whole run of the calculator: load the inputs (or take the defaults),
// set up the page, paint the main screen and dispatch keys until the user
// leaves with F7, breaks off a value entry, or a fatal error ends the run.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/exit_status.h"
#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "calc/filter_design.h"
#include "params/file_system.h"
#include "params/parameter_file.h"
#include "screen/console_io.h"
#include "screen/value_entry.h"
#include "text/pc_keys.h"

namespace norvek {

enum class KeyTest : std::uint8_t {
  LastByte,     // the last byte of the key is `code`: an extended key or a character
  WholeKey,     // the key is one byte, one of `keys`
  ExtendedKey,  // the key is the two bytes 0 and `code`, and nothing else
};

enum class KeyAction : std::uint8_t { Leave, Help, Enter, PhaseUp, PhaseDown, Recompute, Analysis };

struct KeyBinding {
  KeyTest test;
  std::uint8_t code;      // LastByte, ExtendedKey
  std::string_view keys;  // WholeKey
  KeyAction action;
  const ValueEntry* entry = nullptr;  // KeyAction::Enter
};

namespace detail {
constexpr KeyBinding lastByte(std::uint8_t code, KeyAction action) {
  return {KeyTest::LastByte, code, {}, action};
}
constexpr KeyBinding wholeKey(std::string_view keys, KeyAction action) {
  return {KeyTest::WholeKey, 0, keys, action};
}
constexpr KeyBinding extendedKey(std::uint8_t code, KeyAction action) {
  return {KeyTest::ExtendedKey, code, {}, action};
}
constexpr KeyBinding entryKeys(const ValueEntry& entry) {
  return {KeyTest::WholeKey, 0, entry.keys, KeyAction::Enter, &entry};
}
}  // namespace detail

// The key dispatch of the main screen, tested in this order; the first
// binding that matches decides, and a key that matches none does nothing.
// Testing the last byte only lets a character with the scan code's value
// act like the extended key: "A" leaves like F7, ";" opens the help pages
// like F1, "M" and "K" nudge the phase margin like the cursor keys. F2 is
// matched on the whole key, so "<" (its scan code's character) does nothing.
inline constexpr std::array<KeyBinding, 16> kKeyBindings{{
    detail::lastByte(scan::kF7, KeyAction::Leave),        // and "A"
    detail::lastByte(scan::kF1, KeyAction::Help),         // and ";"
    detail::entryKeys(kValueEntries[0]),                  // fv
    detail::entryKeys(kValueEntries[1]),                  // fr
    detail::entryKeys(kValueEntries[2]),                  // N
    detail::entryKeys(kValueEntries[3]),                  // Kv
    detail::entryKeys(kValueEntries[4]),                  // Ip
    detail::entryKeys(kValueEntries[5]),                  // B
    detail::entryKeys(kValueEntries[6]),                  // ph
    detail::entryKeys(kValueEntries[7]),                  // Att
    detail::entryKeys(kValueEntries[8]),                  // fh
    detail::entryKeys(kValueEntries[9]),                  // fe
    detail::lastByte(scan::kRight, KeyAction::PhaseUp),   // and "M"
    detail::lastByte(scan::kLeft, KeyAction::PhaseDown),  // and "K"
    detail::wholeKey(" ", KeyAction::Recompute),
    detail::extendedKey(scan::kF2, KeyAction::Analysis),  // not "<"
}};

// The first binding that matches `key`, or nullptr.
const KeyBinding* findKeyBinding(std::string_view key);

// The phase-margin keys move ph by one degree. Each applies only its own
// limit, so a typed value outside 1…89 comes into range only from the side
// the key moves it to (up from 120 gives 89, down from 120 gives 119).
inline constexpr float kPhaseStep = 1.0f;
inline constexpr float kPhaseMarginLow = 1.0f;
inline constexpr float kPhaseMarginHigh = 89.0f;
inline constexpr int kPhaseMarginRow = 12;
inline constexpr int kPhaseMarginColumn = 8;

// ph after one press of a phase-margin key (PhaseUp or PhaseDown).
float nudgedPhaseMargin(float ph, KeyAction direction);

// Nudges ph and repaints its value on the ph line.
void nudgePhaseMargin(Console& console, LoopParameters& parameters, KeyAction direction);

// One computation of the main screen, as it ended: the inputs and the
// design it ran on, whether the results got past the damping guard, and the
// error the screen shows instead of them, if any.
struct ScreenComputation {
  const LoopParameters& parameters;
  const FilterDesign& design;
  bool guardPassed = false;
  const RuntimeError* failure = nullptr;
};

// How the run ends on the back end it is given, and who else is told what
// it computes.
struct RunOptions {
  std::string parameterFile{kParameterFileName};
  // Before the key wait that ends a run after a fatal error or a break: a
  // short pause and the keys typed ahead thrown away, so a key already on
  // its way does not end the run unseen. A scripted run types its next key.
  std::chrono::milliseconds pauseBeforeKeyWait{0};
  bool discardTypedAhead = false;
  // Called after each computation (space, an entry, a nudge), for whoever
  // shows more of the loop beside the screen. It must not throw; the run
  // does the same with or without it.
  std::function<void(const ScreenComputation&)> onComputed;
};

// Runs the calculator on `io` with the parameter file in `fileSystem` and
// returns the exit status: 0 after leaving with F7, after a break in a value
// entry and when the back end runs out of keys; 255 after a fatal error,
// whose report line also goes to `errors`. The display is restored at
// every end.
int runCalculator(ConsoleIo& io, FileSystem& fileSystem, std::ostream& errors,
                  const RunOptions& options = {});

}  // namespace norvek
