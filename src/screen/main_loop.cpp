#include "screen/main_loop.h"

#include <new>
#include <optional>
#include <ostream>
#include <thread>

#include "calc/extended_arithmetic.h"
#include "calc/filter_design.h"
#include "calc/filter_synthesis.h"
#include "console/fatal_report.h"
#include "screen/analysis_page.h"
#include "screen/help_pages.h"
#include "screen/main_screen.h"
#include "screen/read_number.h"
#include "screen/result_fields.h"
#include "screen/results_panel.h"

namespace norvek {
namespace {

bool matches(const KeyBinding& binding, std::string_view key) {
  switch (binding.test) {
    case KeyTest::LastByte:
      return !key.empty() && static_cast<std::uint8_t>(key.back()) == binding.code;
    case KeyTest::WholeKey:
      return key.size() == 1 && binding.keys.find(key.front()) != std::string_view::npos;
    case KeyTest::ExtendedKey:
      return key.size() == 2 && key[0] == '\0' && static_cast<std::uint8_t>(key[1]) == binding.code;
  }
  return false;
}

// Errors of the synthesis and of the scaling of its results carry their
// step as the point; the console's own errors have none.
bool fromCalculation(const RuntimeError& error) {
  return error.location().section == ErrorSection::Synthesis && error.location().point != 0;
}

// One run of the calculator: the records it owns and the ways it ends.
// Its states are its functions: Loading and Defaults in run(), Setting up
// in setUpScreen(), Painting in fromScreenSetUp(), Polling and Help in
// keyLoop(), Entering, Nudging and Recomputing in dispatch(), Saving in
// leave(); every end goes through end().
class CalculatorRun {
 public:
  CalculatorRun(ConsoleIo& io, FileSystem& fileSystem, std::ostream& errors,
                const RunOptions& options)
      : io_(io),
        console_(io.console()),
        parameterFile_(fileSystem, options.parameterFile),
        errors_(errors),
        options_(options) {}

  int run();

 private:
  int fromScreenSetUp(bool withDefaults);
  void setUpScreen();
  std::optional<int> keyLoop();
  std::optional<int> dispatch(const KeyBinding& binding);
  void recompute();
  void tellComputed(bool guardPassed, const RuntimeError* failure) const;
  void showCalculationError(const RuntimeError& error);
  void showMessage(std::string_view message);
  void eraseMessage();
  std::optional<int> leave();
  void showSaveFailure();

  int fatal(RuntimeError error);
  int afterBreak();
  // Throws away the keys typed ahead, where the options ask for it.
  void discardTypedAhead();
  void waitForAnyKey();
  int end(int status);

  ConsoleIo& io_;
  Console& console_;
  ParameterFile parameterFile_;
  std::ostream& errors_;
  const RunOptions& options_;

  ErrorTrap trap_;
  LoopParameters parameters_;
  FilterDesign design_;
  // The message of the last failed save, and whether it is still to be shown
  // once the main screen has been painted again.
  std::string_view failedSave_;
  bool failedSaveToShow_ = false;
  // Width of the message on the prompt row, 0 when there is none.
  std::size_t messageWidth_ = 0;
};

int CalculatorRun::run() {
  armErrorTrap(trap_);
  bool withDefaults = false;
  try {
    parameterFile_.load(parameters_);
  } catch (const RuntimeError&) {
    // The ordinary way into the defaults: no message, and from now on the
    // run is handling an error.
    trap_.deliver();
    withDefaults = true;
  } catch (const std::bad_alloc&) {
    trap_.deliver();  // "Out of memory" while loading: the defaults, as for any load error
    withDefaults = true;
  }
  for (;;) {
    try {
      return fromScreenSetUp(withDefaults);
    } catch (RuntimeError& error) {
      trap_.locate(error);
      if (!trap_.deliver()) return fatal(error);
    } catch (const std::bad_alloc&) {
      RuntimeError error(ErrorNumber::OutOfMemory);
      trap_.locate(error);
      if (!trap_.deliver()) return fatal(error);
    } catch (const BreakRequested&) {
      return afterBreak();
    } catch (const InputEnded&) {
      return end(kExitNormal);
    } catch (const CloseRequested&) {
      // Closed in the middle of an entry or a help page: leave as on F7.
      // What was abandoned stays abandoned; after a failed save the main
      // screen comes back with the inputs as they stand and the message.
      if (const std::optional<int> status = leave()) return *status;
      failedSaveToShow_ = true;
      withDefaults = false;
      continue;
    }
    withDefaults = true;  // every input back to its default, a fresh screen
  }
}

int CalculatorRun::fromScreenSetUp(bool withDefaults) {
  if (withDefaults) {
    trap_.enter(ErrorSection::Defaults);
    applyDefaults(parameters_);
  }
  // The parameter file is closed as soon as it has been read or written.
  trap_.enter(ErrorSection::CloseFile);
  setUpScreen();
  for (;;) {
    trap_.enter(ErrorSection::Painting);
    paintMainScreen(console_, parameters_);
    messageWidth_ = 0;
    if (failedSaveToShow_) showSaveFailure();
    failedSaveToShow_ = false;
    if (const std::optional<int> status = keyLoop()) return *status;
  }
}

void CalculatorRun::setUpScreen() {
  trap_.enter(ErrorSection::ScreenSetup);
  console_.setGraphicsMode();
  // The fill is erased by the first clear and the border lies outside the
  // page: only the clipping to the whole page remains.
  console_.setViewport(0, 0, kPageWidth - 1, kPageHeight - 1, 7, 15);
  console_.setLogicalWindow(0, 0, kPageWidth - 1, kPageHeight - 1);
}

// Returns the exit status when the run ends, nothing when the main screen
// must be built again.
std::optional<int> CalculatorRun::keyLoop() {
  for (;;) {
    trap_.enter(ErrorSection::KeyLoop);
    std::string key;
    try {
      key = io_.waitKey();
    } catch (const CloseRequested&) {
      // Closing the window leaves like F7.
      if (const std::optional<int> status = leave()) return status;
      continue;
    }
    const KeyBinding* binding = findKeyBinding(key);
    if (binding == nullptr) continue;
    if (binding->action == KeyAction::Help) {
      trap_.enter(ErrorSection::Procedures);
      showHelpPages(console_, io_);
      return std::nullopt;
    }
    if (const std::optional<int> status = dispatch(*binding)) return status;
  }
}

std::optional<int> CalculatorRun::dispatch(const KeyBinding& binding) {
  try {
    switch (binding.action) {
      case KeyAction::Leave:
        return leave();
      case KeyAction::Enter:
        eraseMessage();
        enterValue(io_, parameters_, *binding.entry, trap_);
        recompute();
        break;
      case KeyAction::PhaseUp:
        nudgePhaseMargin(console_, parameters_, binding.action);
        recompute();
        break;
      case KeyAction::PhaseDown:
        trap_.enter(ErrorSection::KeyLoopLow);
        nudgePhaseMargin(console_, parameters_, binding.action);
        recompute();
        break;
      case KeyAction::Recompute:
        trap_.enter(ErrorSection::KeyLoopLow);
        recompute();
        break;
      case KeyAction::Analysis:
        showAnalysisPage(io_, parameters_);
        break;
      case KeyAction::Help:
        break;  // handled by the key loop
    }
  } catch (const CalculationError& failure) {
    showCalculationError(failure.error);
  }
  return std::nullopt;
}

void CalculatorRun::recompute() {
  trap_.enter(ErrorSection::Synthesis);
  eraseMessage();
  bool guardPassed = false;
  try {
    guardPassed = recomputeAndShow(console_, parameters_, design_);
  } catch (const RuntimeError& error) {
    if (fromCalculation(error)) throw CalculationError{error};
    throw;
  }
  tellComputed(guardPassed, nullptr);
  if (!guardPassed) {
    // The fields would still show the results of other inputs.
    blankResults(console_);
    showMessage(kOverdampedMessage);
  }
}

// The inputs stay as stored, also the one that caused the error; the
// screen shows them, no results, and the message where the prompt stood.
void CalculatorRun::showCalculationError(const RuntimeError& error) {
  trap_.enter(ErrorSection::KeyLoop);
  console_.setTextColour(kListColour);
  paintInputList(console_, parameters_);
  blankResults(console_);
  showMessage(error.message());
  tellComputed(false, &error);
}

void CalculatorRun::tellComputed(bool guardPassed, const RuntimeError* failure) const {
  if (options_.onComputed) options_.onComputed({parameters_, design_, guardPassed, failure});
}

void CalculatorRun::showMessage(std::string_view message) {
  clearPromptRow(console_);
  showPromptMessage(console_, message);
  messageWidth_ = message.size();
}

// A message is blanked before the prompt row is used again: a prompt would
// leave its end showing behind the typed text, and the recomputation blanks
// only 21 columns, one fewer than "Path/File access error" takes.
void CalculatorRun::eraseMessage() {
  if (messageWidth_ > 0) {
    console_.moveCursor(kPromptRow, kPromptColumn);
    console_.printLine(std::string(messageWidth_, ' '));
  }
  messageWidth_ = 0;
}

// Saves and ends the run. A failed save is a fault the user can mend (free
// space, change the permissions) or escape with a break: it keeps the inputs
// and the old file, shows its message and lets the user go on, however often
// it happens. It never reaches the trap.
std::optional<int> CalculatorRun::leave() {
  trap_.enter(ErrorSection::Save);
  try {
    parameterFile_.save(parameters_);
  } catch (const RuntimeError& error) {
    failedSave_ = error.message();
    showSaveFailure();
    return std::nullopt;
  }
  return end(kExitNormal);
}

void CalculatorRun::showSaveFailure() {
  console_.setTextColour(kListColour);
  showMessage(failedSave_);
}

int CalculatorRun::fatal(RuntimeError error) {
  trap_.locate(error);
  const std::string line = fatalReportLine(error);
  errors_ << line << '\n' << std::flush;
  printFatalReport(console_, line);
  waitForAnyKey();
  return end(kExitFatal);
}

int CalculatorRun::afterBreak() {
  discardTypedAhead();
  console_.putText(kBreakMessage);
  waitForAnyKey();
  return end(kExitNormal);
}

void CalculatorRun::discardTypedAhead() {
  if (!options_.discardTypedAhead) return;
  while (!io_.backend().pollKey().empty()) {
  }
}

void CalculatorRun::waitForAnyKey() {
  printKeyPrompt(console_);
  io_.present();
  if (options_.pauseBeforeKeyWait.count() > 0)
    std::this_thread::sleep_for(options_.pauseBeforeKeyWait);
  discardTypedAhead();
  // Any key, a closed window, no more keys or a failing key source: the
  // run ends all the same.
  try {
    io_.waitKey();
  } catch (const InputEnded&) {
  } catch (const CloseRequested&) {
  } catch (const RuntimeError&) {
  }
  console_.endLine();
}

// Every end comes right after a key wait, which has shown the page: that
// page is what a headless run leaves in its final dumps.
int CalculatorRun::end(int status) {
  io_.backend().restore();
  return status;
}

}  // namespace

const KeyBinding* findKeyBinding(std::string_view key) {
  for (const KeyBinding& binding : kKeyBindings) {
    if (matches(binding, key)) return &binding;
  }
  return nullptr;
}

float nudgedPhaseMargin(float ph, KeyAction direction) {
  if (direction == KeyAction::PhaseUp) {
    ph = toSingle(Extended(ph) + Extended(kPhaseStep));
    if (ph > kPhaseMarginHigh) ph = kPhaseMarginHigh;
  } else {
    ph = toSingle(Extended(ph) - Extended(kPhaseStep));
    if (ph < kPhaseMarginLow) ph = kPhaseMarginLow;
  }
  return ph;
}

void nudgePhaseMargin(Console& console, LoopParameters& parameters, KeyAction direction) {
  parameters.ph = nudgedPhaseMargin(parameters.ph, direction);
  console.setTextColour(kListColour);
  console.moveCursor(kPhaseMarginRow, kPhaseMarginColumn);
  console.printFormatted(kPhaseMarginTemplate, parameters.ph);
}

int runCalculator(ConsoleIo& io, FileSystem& fileSystem, std::ostream& errors,
                  const RunOptions& options) {
  return CalculatorRun(io, fileSystem, errors, options).run();
}

}  // namespace norvek
