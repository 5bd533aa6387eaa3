/*
 * Checks the SPICE netlist written for a loop report, both by simulating it and by reading its
 * text. hopReport builds the report; its netlist goes to ngspice in a temporary directory, readRaw
 * loads the binary rawfile that comes back, and the simulated vectors are compared with LoopModel
 * and with the analyzed crossover. The remaining tests need no simulator and search the netlist's
 * comments for inputs and figures.
 */
#include "app/output/spice_netlist.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "analysis/loop/loop_model.h"
#include "analysis/loop/standard_values.h"
#include "hop_example.h"
#include "temp_dir.h"

namespace norvek {
namespace {

using analysis::Network;
using norvek::testing::hopDesign;
using norvek::testing::hopParameters;

constexpr double kTwoPi = 2 * std::numbers::pi;

// The vectors of a binary rawfile of one AC analysis, by name.
struct AcData {
  // Variable 0 of each point, its real part only; vectors leaves that variable out and holds one
  // value per point at the same index.
  std::vector<double> frequency;
  std::map<std::string, std::vector<std::complex<double>>> vectors;
};

AcData readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), {});
  const std::size_t binary = raw.find("Binary:\n");
  if (binary == std::string::npos) throw std::runtime_error("no binary rawfile: " + path);
  std::istringstream header(raw.substr(0, binary));
  std::size_t variables = 0, points = 0;
  std::vector<std::string> names;
  for (std::string line; std::getline(header, line);) {
    // The offsets 14 and 11 are the lengths of the two labels; stoul skips the blanks that follow.
    // Both counts must come before the Variables: list, which is read by count.
    if (line.starts_with("No. Variables:")) variables = std::stoul(line.substr(14));
    if (line.starts_with("No. Points:")) points = std::stoul(line.substr(11));
    if (line.starts_with("Variables:")) {
      for (std::size_t i = 0; i < variables && std::getline(header, line); ++i) {
        std::istringstream fields(line);
        std::size_t index;
        std::string name;
        fields >> index >> name;
        names.push_back(name);
      }
    }
  }
  // 8 is the length of "Binary:\n". Each value is a pair of 8-byte doubles, with the points
  // outermost: with 3 variables, variable 1 of point 2 lies at (2 * 3 + 1) * 16 = 112 bytes.
  const char* data = raw.data() + binary + 8;
  if (raw.size() - binary - 8 < points * variables * 16) throw std::runtime_error("short rawfile");
  AcData ac;
  for (std::size_t p = 0; p < points; ++p) {
    for (std::size_t v = 0; v < variables; ++v) {
      double re, im;
      // memcpy, because an offset into a string's buffer need not be aligned for a double.
      std::memcpy(&re, data + (p * variables + v) * 16, 8);
      std::memcpy(&im, data + (p * variables + v) * 16 + 8, 8);
      if (v == 0)
        ac.frequency.push_back(re);
      else
        ac.vectors[names[v]].emplace_back(re, im);
    }
  }
  return ac;
}

// Where ln|G| crosses 0, from the cubic through the four sweep points
// around the first sign change, in ln f.
double crossoverOf(const std::vector<double>& f, const std::vector<std::complex<double>>& g) {
  // Starts at 1 so that a point lies before the interval j .. j + 1, in which |G| falls below 1;
  // the cubic needs a neighbour on either side.
  std::size_t j = 1;
  while (j + 2 < f.size() && std::abs(g[j + 1]) >= 1) ++j;
  double x[4], y[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = std::log(f[j - 1 + k]);
    y[k] = std::log(std::abs(g[j - 1 + k]));
  }
  // The Lagrange form: each term equals y[a] at x[a] and 0 at the other three points.
  const auto cubic = [&](double t) {
    double sum = 0;
    for (int a = 0; a < 4; ++a) {
      double term = y[a];
      for (int b = 0; b < 4; ++b)
        if (b != a) term *= (t - x[b]) / (x[a] - x[b]);
      sum += term;
    }
    return sum;
  };
  // Bisection between the middle two points: while the cubic is above 0 the gain is still over 1,
  // so the crossing lies higher and lo moves up. 200 halvings take the interval down to the
  // resolution of a double.
  double lo = x[1], hi = x[2];
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (cubic(mid) > 0 ? lo : hi) = mid;
  }
  return std::exp((lo + hi) / 2);
}

// The first three networks have parts and an analysis and become numbers 1 to 3 in the netlist;
// the fourth has neither, which exercises the comment written in place of a circuit.
LoopReport hopReport() {
  LoopReport r;
  r.targets = analysis::loopTargets(hopParameters());
  r.conditions = analysis::loopConditions(hopParameters());
  r.settlingEstimate = hopDesign().Ts;
  const Network classic = analysis::classicNetwork(hopDesign());
  Network plain = classic;  // no R3C3 section
  plain.C3 = 0;
  plain.R3 = 0;
  const Network rounded = analysis::roundNetwork(
      classic, analysis::ESeries::E12, analysis::ESeries::E24, analysis::Fit::Best, r.conditions);
  for (const auto& [name, n] :
       {std::pair{"classic", classic}, {"plain", plain}, {"classic E12/E24 best", rounded}}) {
    NetworkReport nr{name, "classic", n, analysis::analyzeLoop(n, r.conditions), {}, {}, {}};
    r.networks.push_back(nr);
  }
  r.networks.push_back({"exact", "exact", {}, {}, {}, {"no such network"}, {}});
  return r;
}

TEST(SpiceNetlist, NgspiceAgreesWithTheLoopModel) {
  if (std::system("command -v ngspice > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "ngspice is not installed (apt-get install ngspice)";
  const TempDir dir;
  const LoopReport report = hopReport();
  const std::string netlist = spiceNetlist(hopParameters(), report);
  std::ofstream(dir.file("loop.cir")) << netlist;
  const std::string command =
      "cd '" + dir.path().string() + "' && ngspice -b -r loop.raw loop.cir > ngspice.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << netlist;
  const AcData ac = readRaw(dir.file("loop.raw"));
  ASSERT_GT(ac.frequency.size(), 100u);

  for (std::size_t i = 0; i < 3; ++i) {
    const NetworkReport& r = report.networks[i];
    SCOPED_TRACE(r.name);
    const std::string id = std::to_string(i + 1);
    const auto& z = ac.vectors.at("v(z" + id + ")");
    const auto& g = ac.vectors.at("v(g" + id + ")");
    const auto& t = ac.vectors.at("v(t" + id + ")");
    const analysis::LoopModel m(*r.components, report.conditions.K);
    for (std::size_t k = 0; k < 10; ++k) {
      // Ten indices spread over the sweep, both ends included: with 1001 points they are 0, 111,
      // 222 and so on up to 1000.
      const std::size_t p = k * (ac.frequency.size() - 1) / 9;
      const double w = kTwoPi * ac.frequency[p];
      EXPECT_NEAR(std::abs(z[p]) / std::abs(m.transimpedance(w)), 1, 1e-6) << ac.frequency[p];
      EXPECT_NEAR(std::abs(g[p]) / m.openLoopMagnitude(w), 1, 1e-6) << ac.frequency[p];
      EXPECT_NEAR(std::abs(t[p]) / std::abs(m.closedLoop(w)), 1, 1e-6) << ac.frequency[p];
    }
    EXPECT_NEAR(crossoverOf(ac.frequency, g) / *r.analysis->fc, 1, 1e-6);
  }
  // The sweep spans the Bode plot's range; a missing network is said, not simulated.
  double lowest = *report.networks[0].analysis->fc;
  // One sweep serves all three networks, so its start follows from the lowest crossover.
  for (std::size_t i = 1; i < 3; ++i) lowest = std::min(lowest, *report.networks[i].analysis->fc);
  EXPECT_NEAR(ac.frequency.front(), lowest / 100, 1e-9 * lowest);
  EXPECT_NEAR(ac.frequency.back(), 10 * report.conditions.fr, 1e-3);
  EXPECT_EQ(ac.vectors.count("v(z4)"), 0u);
  EXPECT_NE(netlist.find("* Network 4: exact\n*   no network to simulate"), std::string::npos);
}

// The comments carry the inputs and the figures as Norvek has them.
TEST(SpiceNetlist, CommentsNameTheInputsAndTheFigures) {
  const LoopReport report = hopReport();
  const std::string netlist = spiceNetlist(hopParameters(), report);
  for (const std::string_view text :
       {"fv = 900 MHz, fr = 200 kHz, N = 4500, Kv = 20 MHz/V, Ip = 5 mA", "* Network 1: classic",
        "* Network 3: classic E12/E24 best", "PM = ", "lock = ", "V3 pump vco DC 0"})
    EXPECT_NE(netlist.find(text), std::string::npos) << text;
  const auto shortest = [](double v) {
    char b[32];
    return std::string(b, std::to_chars(b, b + 32, v).ptr);
  };
  EXPECT_NE(netlist.find("fc = " + shortest(*report.networks[0].analysis->fc) + " Hz"),
            std::string::npos);
  // char may be unsigned; as signed char, a byte from 0x80 up is negative and fails.
  for (const char c : netlist) EXPECT_GE(static_cast<signed char>(c), 0) << "ASCII only";
}

// A single input reads as the screen shows it, not as its widened double.
TEST(SpiceNetlist, InputCommentsWriteTheSingles) {
  LoopParameters p = hopParameters();
  // Widened to double, 33.6f is 33.599998474..., so the expected text can only come from
  // formatting the single itself.
  p.B = 33.6f;
  p.fe = 0.1f;
  const std::string netlist = spiceNetlist(p, hopReport());
  EXPECT_NE(netlist.find("B = 33.6 kHz"), std::string::npos) << netlist;
  EXPECT_NE(netlist.find("fe = 0.1 kHz"), std::string::npos) << netlist;
}

}  // namespace
}  // namespace norvek
