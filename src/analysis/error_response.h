// The frequency error after a hop, e(t) = L⁻¹{E(s)} with
// E(s) = s·(A2·s² + A1·s + A0)/D(s), as a state-space system.
#pragma once

#include <Eigen/Core>
#include <complex>
#include <vector>

#include "analysis/loop_model.h"

namespace norvek::analysis {

// Controllable canonical form of E in scaled time τ = ω0·t (ω0 near the
// crossover keeps every coefficient of order one): x' = A·x, x(0) = B,
// e = Ce·x. The detector phase error is (2π·fh/N)·∫e dt, whose output row in
// the same state is Ctheta (in scaled time, see phaseScale). The order is 4,
// or 3 when the network has no R3C3 section (A2 = 0).
class ErrorResponse {
 public:
  // Always four states: a third-order loop gets a fourth that starts at zero
  // and is coupled to nothing, so every step is a fixed-size product.
  using Matrix = Eigen::Matrix4d;
  using Vector = Eigen::Vector4d;
  using Row = Eigen::RowVector4d;

  ErrorResponse(const LoopModel& m, double w0);

  double timeScale() const { return w0_; }
  int order() const { return static_cast<int>(num_.size()); }
  const Matrix& a() const { return a_; }
  const Vector& b() const { return b_; }
  const Row& ce() const { return ce_; }
  const Row& ctheta() const { return ctheta_; }

  // Roots of the scaled D, from the eigenvalues of A, sorted by real part
  // (most negative first). Multiply by timeScale() for rad/s.
  const std::vector<std::complex<double>>& scaledPoles() const { return poles_; }
  bool stable() const;

  // Monic scaled D and the numerator of E, lowest power first.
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
