#include "platform/window/bell_tone.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/window/quiet_standard_error.h"

namespace norvek {
namespace {

constexpr int kFadeMilliseconds = 5;
constexpr double kAmplitude = 6000;  // of 32767: a beep, not a blast
constexpr int kWantedSampleRate = 44100;
// The device's own buffer still plays after the queue has run dry.
constexpr Uint64 kDrainMilliseconds = 250;

}  // namespace

std::vector<std::int16_t> bellTone(int sampleRate) {
  const auto count = static_cast<std::size_t>(sampleRate) * kBellMilliseconds / 1000;
  const double fade = static_cast<double>(sampleRate) * kFadeMilliseconds / 1000;
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The first half of each period high, the second low.
    const bool high = (2 * i * kBellFrequency / static_cast<std::size_t>(sampleRate)) % 2 == 0;
    const double fromEdge = static_cast<double>(std::min(i, count - 1 - i));
    const double envelope = std::min(1.0, fromEdge / fade);
    samples[i] = static_cast<std::int16_t>((high ? kAmplitude : -kAmplitude) * envelope);
  }
  return samples;
}

BellSound::~BellSound() {
  shutDown();
}

void BellSound::shutDown() {
  close();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted_ = false;
  unavailable_ = true;
}

bool BellSound::open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  // The sound libraries report a machine without a sound card at length;
  // for the bell that only means silence.
  const QuietStandardError quiet;
  if (!subsystemStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      return false;
    }
    subsystemStarted_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    unavailable_ = true;
    return false;
  }
  if (obtained.freq != sampleRate_) {
    sampleRate_ = obtained.freq;
    tone_ = bellTone(sampleRate_);
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void BellSound::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void BellSound::ring() {
  if (!open()) return;
  lastRing_ = SDL_GetTicks64();
  const auto toneBytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
  // A burst of refused keys gives a beep or two, not a long queue of them.
  if (SDL_GetQueuedAudioSize(device_) >= toneBytes) return;
  SDL_QueueAudio(device_, tone_.data(), toneBytes);
}

void BellSound::closeWhenDone() {
  if (device_ == 0 || SDL_GetQueuedAudioSize(device_) != 0) return;
  if (SDL_GetTicks64() - lastRing_ < kDrainMilliseconds) return;
  close();
}

}  // namespace norvek
