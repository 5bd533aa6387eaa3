// The frequency error after a hop, e(t) = L⁻¹{E(s)} with
// E(s) = s·(A2·s² + A1·s + A0)/D(s), as a state-space system.
#pragma once

#include <Eigen/Core>
#include <complex>
#include <vector>

#include "analysis/loop/loop_model.h"

namespace norvek::analysis {

// The circuit itself in scaled time τ = ω0·t (ω0 near the crossover):
// x' = A·x, with the tuning voltages as fractions of the hop, counted from
// where they settle, so that x(0) = B and e = Ce·x. The states are ω0·∫e,
// the capacitor voltages of C1 and C2, and that of C3 (a third-order loop
// without the R3C3 section leaves the fourth state idle at zero). Physical
// states keep a stiff loop well conditioned, where the companion form of
// D(s) would mix coefficients of very different sizes. The detector phase
// error is (2π·fh/N)·∫e dt; Ctheta·x is ∫e dτ.
class ErrorResponse {
 public:
  // Always four states: a third-order loop gets a fourth that starts at zero
  // and is coupled to nothing, so every step is a fixed-size product.
  using Matrix = Eigen::Matrix4d;
  using Vector = Eigen::Vector4d;
  using Row = Eigen::RowVector4d;

  // `m` is the loop model of `n`; the state matrix needs the parts besides.
  ErrorResponse(const Network& n, const LoopModel& m, double w0);

  double timeScale() const { return w0_; }
  int order() const { return static_cast<int>(num_.size()); }
  const Matrix& a() const { return a_; }
  const Vector& b() const { return b_; }
  const Row& ce() const { return ce_; }
  const Row& ctheta() const { return ctheta_; }

  // The roots of D in scaled time, from the eigenvalues of A, sorted by real
  // part (most negative first). Multiply by timeScale() for rad/s.
  const std::vector<std::complex<double>>& scaledPoles() const { return poles_; }
  bool stable() const;

  // E(s) = numerator/denominator in scaled time, D made monic, lowest power
  // first; the bounds of the lock time are written in them.
  const std::vector<double>& denominator() const { return den_; }
  const std::vector<double>& numerator() const { return num_; }

  // e(t) and ∫₀ᵗ e, t in seconds, each from one matrix exponential.
  double error(double t) const;
  double errorIntegral(double t) const;

 private:
  double w0_;
  std::vector<double> den_, num_;
  Matrix a_;
  Vector b_;
  Row ce_, ctheta_;
  std::vector<std::complex<double>> poles_;
};

}  // namespace norvek::analysis
