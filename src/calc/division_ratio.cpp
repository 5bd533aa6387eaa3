#include "calc/division_ratio.h"

#include "calc/extended_arithmetic.h"

namespace norvek {

std::int32_t divisionRatio(double fv, double fr) {
  const Extended quotient =
      locateErrors(kRatioQuotientAt, [&] { return Extended(fv) / fr * 1000; });
  // A floor, not a truncation: a quotient just below an integer (145.1 MHz is
  // a little less than 145.1) must not round up onto the next grid point.
  return locateErrors(kRatioStoreAt, [&] { return toInt32(roundDown(quotient)); });
}

double gridFrequency(std::int32_t N, double fr) {
  return locateErrors(kGridFrequencyAt, [&] { return toDouble(Extended(N) * fr / 1000); });
}

void ratioFromFrequencies(LoopParameters& p) {
  const std::int32_t N = divisionRatio(p.fv, p.fr);
  const double fv = gridFrequency(N, p.fr);
  p.N = N;
  p.fv = fv;
}

void frequencyFromRatio(LoopParameters& p) {
  p.fv = gridFrequency(p.N, p.fr);
}

}  // namespace norvek
