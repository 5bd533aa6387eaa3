#include "calc/filter_synthesis.h"

#include "calc/decibel_ratio.h"
#include "calc/extended_arithmetic.h"

namespace norvek {
namespace {

using X = Extended;

// Each step is evaluated in extended precision from its operands as they are
// stored and rounded to single when it is stored, so the single roundings of
// the fields and working values take part in the later steps. Products and
// quotients go from left to right; the first operand is made Extended so that
// no part of a step is evaluated in single precision.
template <typename Step>
void step(std::uint16_t number, Step&& body) {
  locateErrors({ErrorSection::Synthesis, number}, std::forward<Step>(body));
}

// Time constants and crossover.
void synthesizeLoop(const LoopParameters& p, FilterDesign& d) {
  step(1, [&] { d.phi = toSingle(X(p.ph) * pi / 180); });
  step(2, [&] { d.omegaTarget = toSingle(X(pi) * p.B * 2000); });
  step(3, [&] {
    // √(10^(Att/10) − 1) is how far the R3C3 pole must sit below fr.
    const X spread = squareRoot(decibelRatio(p.Att) - 1);
    d.T3 = toSingle(spread / (X(pi) * 2 * p.fr * 1000));
  });
  step(4, [&] { d.T1 = toSingle((1 / cosine(d.phi) - tangent(d.phi)) / d.omegaTarget); });
  step(5, [&] { d.tanSum = toSingle(tangent(d.phi) * (X(d.T1) + d.T3)); });
  step(6, [&] { d.quadSum = toSingle(power(X(d.T1) + d.T3, 2) + X(d.T1) * d.T3); });
  step(7, [&] {
    d.omegaC =
        toSingle((squareRoot(d.quadSum / power(d.tanSum, 2) + 1) - 1) * d.tanSum / d.quadSum);
  });
  step(8, [&] { d.T2 = toSingle(1 / (power(d.omegaC, 2) * (X(d.T1) + d.T3))); });
}

// Components; C3 is fixed at C1/10, which is what makes R3 large at high
// attenuations.
void synthesizeComponents(const LoopParameters& p, FilterDesign& d) {
  // The 2π of Ip/2π and of 2π·Kv cancel; 1000 brings mA·MHz/V to A/(V·s).
  step(9, [&] { d.K = toSingle(X(p.Ip) * p.Kv * 1000.0f / p.N); });
  step(10, [&] {
    // The three sums stay extended; only the factor is stored.
    const X a = power(d.omegaC, 2) * power(d.T2, 2) + 1;
    const X b3 = power(d.omegaC, 2) * power(d.T3, 2) + 1;
    const X b1 = power(d.omegaC, 2) * power(d.T1, 2) + 1;
    d.correction = toSingle(squareRoot(a / (b3 * b1)));
  });
  step(11, [&] { d.C1 = toSingle(d.T1 / (power(d.omegaC, 2) * d.T2) * d.K * d.correction); });
  step(12, [&] { d.C2 = toSingle((X(d.T2) / d.T1 - 1) * d.C1); });
  step(13, [&] { d.R2 = toSingle(X(d.T2) / d.C2); });
  step(14, [&] { d.C3 = toSingle(X(d.C1) / 10); });
  step(15, [&] { d.R3 = toSingle(X(d.T3) / d.C3); });
}

// Loop figures up to the damping factor.
void synthesizeDamping(FilterDesign& d) {
  step(16, [&] { d.omegaN = toSingle(squareRoot(d.K / (X(d.C1) + d.C2 + d.C3))); });
  step(17, [&] { d.z = toSingle(X(d.omegaN) * d.R2 * d.C2 / 2); });
}

// Second-order settling estimate Ts = −ln((fe/fh)·√(1 − z²)) / (z·omegaN).
void estimateSettling(const LoopParameters& p, FilterDesign& d) {
  step(19, [&] {
    d.errorRatio = toSingle(X(p.fe) / p.fh);
    // No allowed error at all is taken as the whole hop.
    if (d.errorRatio == 0) d.errorRatio = 1;
  });
  step(20, [&] { d.dampRoot = toSingle(squareRoot(1 - power(d.z, 2))); });
  step(21, [&] { d.decayRate = toSingle(X(d.z) * d.omegaN); });
  step(22, [&] { d.Ts = toSingle(-naturalLog(X(d.errorRatio) * d.dampRoot) / d.decayRate); });
}

}  // namespace

bool synthesizeFilter(const LoopParameters& p, FilterDesign& d) {
  synthesizeLoop(p, d);
  synthesizeComponents(p, d);
  synthesizeDamping(d);
  // Step 18, the damping guard: a comparison of two singles; z equal to the
  // limit passes.
  if (d.z > dampingLimit) return false;
  estimateSettling(p, d);
  return true;
}

}  // namespace norvek
