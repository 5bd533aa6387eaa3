// A second model of the loop for the tests, built from the circuit itself
// rather than from the coefficients A0, A1, A2: node analysis in frequency
// and a direct simulation of the charge pump, filter and VCO in time.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "analysis/loop/network.h"

namespace norvek::analysis::testing {

// Tuning voltage per pump current, from the node admittances at complex
// frequency s.
inline std::complex<double> circuitTransimpedance(const Network& n, std::complex<double> s) {
  const std::complex<double> shunt = s * n.C1 + 1.0 / (n.R2 + 1.0 / (s * n.C2));
  if (n.C3 == 0) return 1.0 / shunt;
  const std::complex<double> section = n.R3 + 1.0 / (s * n.C3);
  const std::complex<double> node1 = 1.0 / (shunt + 1.0 / section);
  return node1 / (s * n.C3) / section;
}

inline std::complex<double> circuitTransimpedance(const Network& n, double w) {
  return circuitTransimpedance(n, std::complex<double>(0, w));
}

// G = K·Z(s)/s, the open loop with the VCO's integration.
inline std::complex<double> circuitOpenLoop(const Network& n, double K, std::complex<double> s) {
  return K * circuitTransimpedance(n, s) / s;
}

inline std::complex<double> circuitOpenLoop(const Network& n, double K, double w) {
  return circuitOpenLoop(n, K, std::complex<double>(0, w));
}

// 1 + G(s): zero at each closed-loop pole.
inline std::complex<double> circuitCharacteristic(const Network& n, double K,
                                                  std::complex<double> s) {
  return 1.0 + circuitOpenLoop(n, K, s);
}

// The hop simulated with classical fourth-order Runge-Kutta: the pump
// current Ip·θ/2π charges the network, the VCO moves by Kv·v2, and the
// divided phase error θ integrates 2π·(fh − Kv·v2)/N. Samples of the
// relative frequency error e and of θ every `dt` seconds up to `until`.
struct Simulation {
  double dt;
  std::vector<double> e, theta;
};

inline Simulation simulateHop(const Network& n, const LoopConditions& c, double dt, double until) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  // K = Ip·Kv/N; with Kv taken as 1 Hz/V the pump current is K·N·θ/2π.
  const double ip = c.K * c.N, kv = 1;
  using State = std::array<double, 4>;  // v1, vC2, v2, θ
  const auto rate = [&](const State& x) {
    const double i = ip * x[3] / kTwoPi;
    const double i2 = (x[0] - x[1]) / n.R2;
    const double i3 = n.C3 > 0 ? (x[0] - x[2]) / n.R3 : 0;
    State d;
    d[0] = (i - i2 - i3) / n.C1;
    d[1] = i2 / n.C2;
    d[2] = n.C3 > 0 ? i3 / n.C3 : d[0];  // without the section node 2 is node 1
    d[3] = kTwoPi * (c.fh - kv * x[2]) / c.N;
    return d;
  };
  Simulation sim{dt, {}, {}};
  State x{0, 0, 0, 0};
  const auto record = [&] {
    sim.e.push_back((c.fh - kv * x[2]) / c.fh);
    sim.theta.push_back(x[3]);
  };
  record();
  const auto steps = static_cast<std::size_t>(until / dt);
  for (std::size_t k = 0; k < steps; ++k) {
    const auto at = [&](const State& d, double h) {
      State y;
      for (int i = 0; i < 4; ++i) y[i] = x[i] + h * d[i];
      return y;
    };
    const State k1 = rate(x), k2 = rate(at(k1, dt / 2)), k3 = rate(at(k2, dt / 2)),
                k4 = rate(at(k3, dt));
    for (int i = 0; i < 4; ++i) x[i] += dt / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    record();
  }
  return sim;
}

// The last time |e| >= band in the samples, interpolated linearly.
inline double lastTimeAtOrAbove(const Simulation& sim, double band) {
  for (std::size_t k = sim.e.size() - 1; k-- > 0;) {
    if (std::abs(sim.e[k]) < band) continue;
    const double a = std::abs(sim.e[k]) - band, b = std::abs(sim.e[k + 1]) - band;
    return sim.dt * (double(k) + a / (a - b));
  }
  return 0;
}

}  // namespace norvek::analysis::testing
