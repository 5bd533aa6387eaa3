// The bell for a refused key: a short 800 Hz square-wave beep, as from the
// PC's speaker, played through SDL's audio queue. Where there is no audio
// device (a server, a virtual display) the bell is silent.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

namespace norvek {

inline constexpr int kBellFrequency = 800;  // Hz
inline constexpr int kBellMilliseconds = 100;

// The beep as mono signed 16-bit samples at `sampleRate` samples a second,
// faded in and out over a few milliseconds so that it starts and stops
// without a click.
std::vector<std::int16_t> bellTone(int sampleRate);

class BellSound {
 public:
  BellSound() = default;
  ~BellSound();
  BellSound(const BellSound&) = delete;
  BellSound& operator=(const BellSound&) = delete;

  // Queues one beep. The audio device is opened on the first ring; when it
  // cannot be, this and every later ring does nothing.
  void ring();
  // Closes the device once the beeps have played, so that an idle program
  // keeps no audio stream running. Cheap to call often.
  void closeWhenDone();
  // Closes the device and SDL's audio; the bell is silent from then on.
  void shutDown();

 private:
  bool open();
  void close();

  bool unavailable_ = false;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  std::vector<std::int16_t> tone_;
  Uint64 lastRing_ = 0;  // SDL ticks
};

}  // namespace norvek
