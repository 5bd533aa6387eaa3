/*
 * Turns a failed calculation into one line of text for the user. The failing operation and its
 * point select a row of a constant table, which gives the wording and, as a bit set, the inputs
 * the step depends on. Those inputs are then written with their current values, narrowed to the
 * ones that are not positive where there are such. A failed save never reaches the table: its text
 * is made of the path and the system's reason. Compile-time checks hold the table to the numbering
 * of the synthesis and scaling steps.
 */
#include "calculation/failure_description.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "calc/division_ratio.h"
#include "calc/result_scaling.h"
#include "params/parameter_file.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

using Inputs = std::uint16_t;  // one bit per InputId

// The enumerator's value is the bit number: ph is 7 and gives 128, N is 5 and gives 32. The ten
// ids take bits 0 to 9; an id above 15 would no longer fit the 16-bit set.
constexpr Inputs inputs(std::initializer_list<InputId> ids) {
  Inputs set = 0;
  for (InputId id : ids) set |= Inputs{1} << static_cast<unsigned>(id);
  return set;
}

// What the steps depend on, as far as the user can change it.
constexpr Inputs kLoop = inputs({InputId::ph, InputId::B, InputId::Att, InputId::fr});
// N stands here and not fv, so a user who entered fv is still shown the ratio that went into the
// gain.
constexpr Inputs kGain = inputs({InputId::Ip, InputId::Kv, InputId::N});
constexpr Inputs kFilter = kLoop | kGain;
// Each input but fv: bits 1 to 7 from kFilter, bits 8 and 9 for fe and fh, 1022 in all.
constexpr Inputs kSettling = kFilter | inputs({InputId::fe, InputId::fh});

// Operation and point together are the key, since one point can occur under two operations:
// kGridFrequencyAt has a row for each coupling, with different inputs. The text in `what` has to
// read on after "while computing".
struct StepDescription {
  Operation operation;
  std::uint16_t point;  // the synthesis step, scaling point or coupling point
  std::string_view what;
  Inputs from;
};

// Scaling points are this base plus the index of the result, so the scaling rows below must keep
// the order C1, C2, R2, R3, C3, z, fc, fn, Ts.
constexpr std::uint16_t kScaling = kFirstScalingPoint;

// `from` names inputs the user can enter, not the intermediate values in the formula: R2 = T2/C2
// lists the whole of kFilter because T2 and C2 are themselves computed from those. The lookup
// returns the first match, so a second row with the same key would have no effect.
constexpr auto kDescriptions = std::to_array<StepDescription>({
    {Operation::RatioFromFrequencies, kRatioQuotientAt.point, "the division ratio N = fv/fr",
     inputs({InputId::fv, InputId::fr})},
    {Operation::RatioFromFrequencies, kRatioStoreAt.point,
     "the division ratio N = fv/fr as a 32-bit whole number", inputs({InputId::fv, InputId::fr})},
    {Operation::RatioFromFrequencies, kGridFrequencyAt.point, "the VCO frequency fv = N·fr",
     inputs({InputId::fv, InputId::fr})},
    {Operation::FrequencyFromRatio, kGridFrequencyAt.point, "the VCO frequency fv = N·fr",
     inputs({InputId::N, InputId::fr})},
    {Operation::Synthesis, 1, "the phase margin in radians φ = ph·π/180", inputs({InputId::ph})},
    {Operation::Synthesis, 2, "the target crossover ωB = 2π·B", inputs({InputId::B})},
    {Operation::Synthesis, 3, "the time constant of R3C3, T3 = √(10^(Att/10) − 1)/(2π·fr)",
     inputs({InputId::Att, InputId::fr})},
    {Operation::Synthesis, 4, "the time constant T1 = (1/cos φ − tan φ)/ωB",
     inputs({InputId::ph, InputId::B})},
    {Operation::Synthesis, 5, "tan φ·(T1 + T3)", kLoop},
    {Operation::Synthesis, 6, "(T1 + T3)² + T1·T3", kLoop},
    {Operation::Synthesis, 7, "the crossover ωc with the R3C3 section", kLoop},
    {Operation::Synthesis, 8, "the time constant T2 = 1/(ωc²·(T1 + T3))", kLoop},
    {Operation::Synthesis, 9, "the loop gain K = Ip·Kv/N", kGain},
    {Operation::Synthesis, 10, "the correction factor of C1", kLoop},
    {Operation::Synthesis, 11, "C1 = T1/(ωc²·T2)·K·correction", kFilter},
    {Operation::Synthesis, 12, "C2 = (T2/T1 − 1)·C1", kFilter},
    {Operation::Synthesis, 13, "R2 = T2/C2", kFilter},
    {Operation::Synthesis, 14, "C3 = C1/10", kFilter},
    {Operation::Synthesis, 15, "R3 = T3/C3", kFilter},
    {Operation::Synthesis, 16, "the natural frequency ωn = √(K/(C1 + C2 + C3))", kFilter},
    {Operation::Synthesis, 17, "the damping factor z = ωn·R2·C2/2", kFilter},
    {Operation::Synthesis, 19, "the allowed error ratio fe/fh", inputs({InputId::fe, InputId::fh})},
    {Operation::Synthesis, 20, "√(1 − z²)", kFilter},
    {Operation::Synthesis, 21, "the decay rate z·ωn", kFilter},
    {Operation::Synthesis, 22, "the settling time Ts = −ln(fe/fh·√(1 − z²))/(z·ωn)", kSettling},
    {Operation::Scaling, kScaling + 0, "C1 in nF", kFilter},
    {Operation::Scaling, kScaling + 1, "C2 in nF", kFilter},
    {Operation::Scaling, kScaling + 2, "R2 in kΩ", kFilter},
    {Operation::Scaling, kScaling + 3, "R3 in kΩ", kFilter},
    {Operation::Scaling, kScaling + 4, "C3 in nF", kFilter},
    {Operation::Scaling, kScaling + 5, "the damping factor z", kFilter},
    {Operation::Scaling, kScaling + 6, "the crossover fc in Hz", kLoop},
    {Operation::Scaling, kScaling + 7, "the natural frequency fn in Hz", kFilter},
    {Operation::Scaling, kScaling + 8, "the settling time Ts in ms", kSettling},
});

// The same search as findDescription, usable in the static_assert below.
constexpr bool describes(Operation operation, std::uint16_t point) {
  for (const StepDescription& d : kDescriptions)
    if (d.operation == operation && d.point == point) return true;
  return false;
}

// Every step that can fail has its description (18 is the damping guard).
static_assert([] {
  // Runs up to the first scaling point, so a synthesis step added without a row stops the build.
  for (std::uint16_t step = 1; step < kScaling; ++step)
    if (step != 18 && !describes(Operation::Synthesis, step)) return false;
  for (std::uint16_t point = kScaling; point < kScaling + kResultCount; ++point)
    if (!describes(Operation::Scaling, point)) return false;
  return true;
}());

// Null when the pair has no row, as for synthesis step 18; the caller needs other words for that
// case. The pointer leads into the constant table and stays valid.
const StepDescription* findDescription(Operation operation, std::uint16_t point) {
  for (const StepDescription& d : kDescriptions)
    if (d.operation == operation && d.point == point) return &d;
  return nullptr;
}

// The shift binds tighter than the &, so this moves the input's bit to position 0 and tests it.
bool contains(Inputs set, const Input& in) {
  return (set >> static_cast<unsigned>(in.id) & 1) != 0;
}

// With N = 0 and positive Ip and Kv, step 9 gives "N = 0" alone. With all three positive nothing
// is singled out, and the list names Ip, N and Kv.
std::string inputList(const LoopParameters& parameters, Inputs from) {
  Inputs shown = 0;
  // Written as a negated comparison so that a NaN counts as not positive too.
  for (const Input& in : kInputs)
    if (contains(from, in) && !(inputValue(parameters, in) > 0)) shown |= inputs({in.id});
  if (shown == 0) shown = from;
  std::string list;
  // Going through kInputs puts the list in the order of the parameter file, whatever the order in
  // the step's set.
  for (const Input& in : kInputs) {
    if (!contains(shown, in)) continue;
    if (!list.empty()) list += ", ";
    list += inputAssignment(parameters, in);
  }
  return list;
}

}  // namespace

// `parameters` must still hold the values the calculation failed with, since they are printed as
// the cause. `path` matters only for a failed save.
std::string describeFailure(const CalculationFailure& failure, const LoopParameters& parameters,
                            const std::string& path) {
  const RuntimeError& error = failure.error;
  std::string text(error.message());
  // For a save the point is a FileOperation, not a step number, so this case has to be settled
  // before the table is searched.
  if (failure.operation == Operation::Save) {
    // What refused to be kept aside is that name, not the parameter file.
    const bool keepingAside = error.location().point == static_cast<int>(FileOperation::MoveAside);
    text += keepingAside
                ? " while keeping " + path + " aside as " + path + std::string(kKeptAsideSuffix)
                : " while saving " + path;
    // Zero means that no system error came with the failure, and the text ends at the path.
    if (error.systemError() != 0) text += ": " + systemErrorText(error.systemError());
    return text;
  }
  const StepDescription* step = findDescription(failure.operation, error.location().point);
  // Without a row the text names only the operation, and no inputs.
  if (step == nullptr) return text + " in " + std::string(operationName(failure.operation));
  return text + " while computing " + std::string(step->what) + " (" +
         inputList(parameters, step->from) + ")";
}

}  // namespace norvek
