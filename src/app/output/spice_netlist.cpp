#include "app/output/spice_netlist.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/figures/figure_table.h"
#include "base/shortest_text.h"

namespace norvek {
namespace {

using analysis::Network;

// Each number as the double the loop model takes: the single inputs
// widened, so that the netlist's values are the model's to the bit.
std::string number(double value) {
  return shortestText(value);
}

// An input of the calculator in the comments, as the screen shows it: the
// shortest text of the single it is held in (B = 33.6, not the widened
// 33.599998474121094).
std::string input(float value) {
  return shortestText(value);
}

// SPICE files are ASCII; the two units of the table that are not.
std::string asciiUnit(std::string_view symbol) {
  if (symbol == "°") return "deg";
  if (symbol == "Ω") return "Ohm";
  return std::string(symbol);
}

void inputComments(std::string& out, const LoopParameters& p, const analysis::LoopConditions& c) {
  out += "* Inputs: fv = " + number(p.fv) + " MHz, fr = " + number(p.fr) +
         " kHz, N = " + std::to_string(p.N) + ", Kv = " + input(p.Kv) +
         " MHz/V, Ip = " + input(p.Ip) + " mA,\n*   B = " + input(p.B) +
         " kHz, ph = " + input(p.ph) + " deg, Att = " + input(p.Att) + " dB, fh = " + input(p.fh) +
         " kHz, fe = " + input(p.fe) + " kHz\n";
  out += "* Loop gain K = Ip*Kv/N = " + number(c.K) + " A*Hz/V; G(s) = K*Z(s)/s, T = G/(1 + G)\n";
}

void figureComments(std::string& out, const NetworkReport& r, const LoopReport& report) {
  const analysis::FigureSource source{&*r.components, r.analysis ? &*r.analysis : nullptr,
                                      report.targets, report.settlingEstimate};
  std::string line;
  for (const analysis::Figure& f : analysis::kFigures) {
    const auto value = f.value(source);
    if (!value || f.group == analysis::FigureGroup::Components) continue;
    std::string item = std::string(f.name) + " = " + number(*value);
    if (!f.unit.symbol.empty()) item += " " + asciiUnit(f.unit.symbol);
    if (line.size() + item.size() > 70) {
      out += "*   " + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : ", ") + item;
  }
  if (!line.empty()) out += "*   " + line + "\n";
  for (const std::string& w : r.warnings) out += "*   note: " + w + "\n";
}

void subcircuit(std::string& out, const std::string& id, const Network& n) {
  out += ".subckt loop_filter_" + id + " pump vco\n";
  out += "C1 pump 0 " + number(n.C1) + "\n";
  out += "R2 pump mid " + number(n.R2) + "\n";
  out += "C2 mid 0 " + number(n.C2) + "\n";
  // Without the R3C3 section the VCO is tuned from the pump node.
  if (n.R3 > 0)
    out += "R3 pump vco " + number(n.R3) + "\n";
  else
    out += "V3 pump vco DC 0\n";
  if (n.C3 > 0) out += "C3 vco 0 " + number(n.C3) + "\n";
  // Every SPICE run starts from a DC operating point, which a node held
  // only by capacitors does not have; this inductor is a short at DC and
  // adds less than 1e-19 S at any frequency the sweep reaches.
  out += "Ldc pump 0 1e20\n";
  out += ".ends\n";
}

void transimpedance(std::string& out, const std::string& id) {
  out += "* Z: 1 A AC into the pump node; V(z" + id + ") is Z in ohms\n";
  out += "Iz" + id + " 0 p" + id + " DC 0 AC 1\n";
  out += "Xz" + id + " p" + id + " z" + id + " loop_filter_" + id + "\n";
}

void loopBlocks(std::string& out, const std::string& id, double K) {
  out += "* G: the pump, the VCO and the divider as one Laplace block K/s\n";
  out +=
      ".model loop_" + id + " s_xfer(num_coeff=[" + number(K) + "] den_coeff=[1 0] int_ic=[0])\n";
  out += "Ag" + id + " z" + id + " g" + id + " loop_" + id + "\n";
  out += "* T: the same loop closed, the pump current being the phase error\n";
  out += "Vr" + id + " r" + id + " 0 DC 0 AC 1\n";
  out += "Bq" + id + " 0 q" + id + " I = V(r" + id + ") - V(t" + id + ")\n";
  out += "Xt" + id + " q" + id + " w" + id + " loop_filter_" + id + "\n";
  out += "At" + id + " w" + id + " t" + id + " loop_" + id + "\n";
}

bool simulated(const NetworkReport& r) {
  return r.components && !analysis::networkProblem(*r.components);
}

// fc/100 of the lowest crossover (fr/10⁴ when no network has one) to 10·fr.
std::string sweep(const LoopReport& report) {
  std::optional<double> lowest;
  for (const NetworkReport& r : report.networks)
    if (r.analysis && r.analysis->fc)
      lowest = std::min(lowest.value_or(*r.analysis->fc), *r.analysis->fc);
  const double start = lowest ? *lowest / 100 : report.conditions.fr / 1e4;
  return ".ac dec " + std::to_string(kSpicePointsPerDecade) + " " + number(start) + " " +
         number(10 * report.conditions.fr) + "\n";
}

}  // namespace

std::string spiceNetlist(const LoopParameters& inputs, const LoopReport& report) {
  std::string out = "* Loop filter networks from norvek analyze; run: ngspice -b -r out.raw FILE\n";
  inputComments(out, inputs, report.conditions);
  const bool loop = !analysis::conditionsProblem(report.conditions);
  if (!loop) out += "* The loop conditions cannot be analysed: only the filters are given\n";
  for (std::size_t i = 0; i < report.networks.size(); ++i) {
    const NetworkReport& r = report.networks[i];
    const std::string id = std::to_string(i + 1);
    out += "*\n* Network " + id + ": " + r.name + "\n";
    if (!simulated(r)) {
      out += "*   no network to simulate\n";
      for (const std::string& w : r.warnings) out += "*   note: " + w + "\n";
      continue;
    }
    const Network& n = *r.components;
    out += "*   C1 = " + number(n.C1) + " F, C2 = " + number(n.C2) + " F, R2 = " + number(n.R2) +
           " Ohm, C3 = " + number(n.C3) + " F, R3 = " + number(n.R3) + " Ohm\n";
    figureComments(out, r, report);
    subcircuit(out, id, n);
    transimpedance(out, id);
    if (loop) loopBlocks(out, id, report.conditions.K);
  }
  if (std::ranges::any_of(report.networks, simulated)) out += sweep(report);
  out += ".end\n";
  return out;
}

}  // namespace norvek
