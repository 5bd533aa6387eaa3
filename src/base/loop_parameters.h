// The ten inputs of the calculator, in the order of the parameter file.
#pragma once

#include <cstdint>

namespace norvek {

struct LoopParameters {
  double fv = 0;       // VCO frequency, MHz
  double fr = 0;       // reference (phase-comparator) frequency, kHz
  float Att = 0;       // wanted attenuation of reference spurs by R3C3, dB
  float Ip = 0;        // charge-pump current, mA
  float B = 0;         // bandwidth of the plain second-order loop, kHz
  std::int32_t N = 0;  // division ratio
  float Kv = 0;        // VCO gain, MHz/V
  float ph = 0;        // phase margin, degrees
  float fe = 0;        // allowed frequency error after a hop, kHz
  float fh = 0;        // frequency hop, kHz

  friend bool operator==(const LoopParameters&, const LoopParameters&) = default;
};

}  // namespace norvek
