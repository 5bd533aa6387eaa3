/*
 * Evaluates Eigen's templated exp() for 4×4 double matrices behind a plain function.
 */
#include <unsupported/Eigen/MatrixFunctions>

#include "analysis/numerics/state_matrix.h"

namespace norvek::analysis {

Eigen::Matrix4d exponential(const Eigen::Matrix4d& a) {
  return a.exp();
}

}  // namespace norvek::analysis
