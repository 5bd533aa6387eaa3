// The two heavy Eigen computations on the 4×4 state matrix, each behind one
// function in a translation unit of its own: Eigen's matrix exponential and
// its eigenvalue solver take most of the analysis's compile time and memory,
// so nothing else includes <Eigen/Eigenvalues> or MatrixFunctions.
#pragma once

#include <Eigen/Core>
#include <complex>
#include <vector>

namespace norvek::analysis {

// exp(a), by Eigen's scaling and squaring with Padé approximants.
Eigen::Matrix4d exponential(const Eigen::Matrix4d& a);

// The eigenvalues of the leading order×order block of a (order 3 or 4), in
// the order the solver gives them.
std::vector<std::complex<double>> eigenvalues(const Eigen::Matrix4d& a, int order);

}  // namespace norvek::analysis
