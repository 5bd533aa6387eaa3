// The Bode plot of a realistic loop, 400 frequencies over five decades: the
// model and its SVG text, and that text rendered to PNG by librsvg.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "calc/filter_synthesis.h"
#include "hop_example.h"
#include "platform/svg_png.h"
#include "plot/bode_plot.h"
#include "plot/svg_writer.h"

namespace norvek {
namespace {

// G(jω) of the network sampled directly; the figures are read off the
// samples, which is all a benchmark of the drawing needs.
BodePlotData sampledBode(const FilterDesign& d, int points) {
  // The casts carry the products out in double. With these terms the open loop is K(1 + sT2) /
  // (s²(A2s² + A1s + A0)), where A0 is the total capacitance.
  const double T2 = double(d.R2) * d.C2;
  const double A0 = double(d.C1) + d.C2 + d.C3;
  const double A1 = T2 * (double(d.C1) + d.C3) + double(d.C3) * d.R3 * (double(d.C1) + d.C2);
  const double A2 = double(d.C1) * d.C2 * d.C3 * d.R2 * d.R3;
  BodePlotData data;
  data.title = "Open and closed loop";
  for (int i = 0; i < points; ++i) {
    // Logarithmic spacing: i = 0 gives 100 Hz and the last point 100 · 10^5 = 10 MHz. At least two
    // points are needed, or the divisor is zero.
    const double f = 100 * std::pow(10.0, 5.0 * i / (points - 1));
    const double w = 2 * std::numbers::pi * f;
    const std::complex<double> s(0, w);
    const std::complex<double> g =
        double(d.K) * (1.0 + s * T2) / (s * s * (A2 * s * s + A1 * s + A0));
    const std::complex<double> t = g / (1.0 + g);
    data.frequency.push_back(f);
    data.openLoopDb.push_back(20 * std::log10(std::abs(g)));
    // The phase is summed from its parts: -180 for s², plus the zero's lead, minus the lag of the
    // quadratic. atan2 keeps that lag continuous past 90° once A0 - A2w² turns negative, and the
    // sum can pass below -180 where std::arg of g would wrap.
    data.openLoopPhase.push_back(-180 + (std::atan(w * T2) - std::atan2(A1 * w, A0 - A2 * w * w)) *
                                            180 / std::numbers::pi);
    data.closedLoopDb.push_back(20 * std::log10(std::abs(t)));
    // The first sample below 0 dB stands for the crossover, without interpolation; a phase of -135
    // there gives a margin of 45. These checks read back(), so they must follow the pushes.
    if (!data.crossover && data.openLoopDb.back() < 0) {
      data.crossover = f;
      data.phaseMargin = data.openLoopPhase.back() + 180;
    }
    // The first sample is never taken as the phase crossover. A gain of -15 dB at the crossing is
    // a margin of 15 dB.
    if (!data.phaseCrossover && data.openLoopPhase.back() < -180 && i > 0) {
      data.phaseCrossover = f;
      data.gainMargin = -data.openLoopDb.back();
    }
    if (!data.closedLoop3dB && data.closedLoopDb.back() < -3) data.closedLoop3dB = f;
    // Running maximum; the strict comparison keeps the lowest frequency on a tie.
    if (!data.closedLoopPeak || data.closedLoopDb.back() > data.closedLoopPeak->y) {
      data.closedLoopPeak = DataPoint{f, data.closedLoopDb.back()};
    }
  }
  data.reference = 200e3;
  return data;
}

// The samples are taken once, outside the timed loop, which covers building the plot model and
// writing its text.
void BM_BodePlotSvg(benchmark::State& state) {
  const BodePlotData data = sampledBode(testing::hopDesign(), 400);
  for (auto _ : state) {
    std::string svg = writeSvg(makeBodePlot(data));
    benchmark::DoNotOptimize(svg);
  }
}
BENCHMARK(BM_BodePlotSvg)->Unit(benchmark::kMicrosecond);

// The SVG text is prepared beforehand, so only the rendering to PNG is timed.
void BM_BodePlotPng(benchmark::State& state) {
  const std::string svg = writeSvg(makeBodePlot(sampledBode(testing::hopDesign(), 400)));
  for (auto _ : state) {
    std::vector<std::uint8_t> png = renderSvgAsPng(svg, 800, 640);
    benchmark::DoNotOptimize(png);
  }
}
BENCHMARK(BM_BodePlotPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvek
