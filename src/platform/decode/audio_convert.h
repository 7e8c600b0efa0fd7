// audio_convert.h - samples of any SDL format, rate and channel count into
// the sounds' common format (audio_decode.h), converted window by window so
// a long sound is never held twice. The decoders stream each file's samples
// through it; AppendConverted (audio_decode.h) converts a run in one call.
// Only the decoders include this header: the rest of the program sees
// audio_decode.h alone.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/decode/audio_decode.h"

// The longest sound a file may decode to: five minutes. The game's tunes run
// a little over a minute and its effects a few seconds, so this leaves room
// for longer music while a small file that decodes to far more (a "sound
// bomb") is refused before its samples take the memory; five minutes of the
// sounds' own format are 53 MB.
constexpr std::size_t kMaxSamples = std::size_t(kPcmRate) * kPcmChannels * 60 * 5;

// The final length of `frames` source frames at `rate`, with a few frames of
// room for the resampler's rounding; 0 when the sound would pass the limit.
std::size_t ExpectedSamples(std::uint64_t frames, int rate);

// Converts one run of samples of a single format, rate and channel count to
// the sounds' own format, appending straight to the final buffer, so the
// source is never copied whole beside it.
//
// SDL's converter has no memory between calls: it takes what lies before
// and after the block it is given as silence, and its resampler starts each
// block at time zero. So a run is converted in windows of a fixed number of
// source frames, each with some source before and after it for the
// resampler to look at, and only the window's middle is kept. Every window
// starts on a source frame that falls exactly on an output frame (a multiple
// of `align_`), so the pieces join without a seam and the result is the
// same, within rounding, as converting the whole run in one call.
class Converter {
 public:
  Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Start(std::uint16_t format, int channels, int rate);

  // More of the run; converts every window that is complete.
  bool Put(const std::uint8_t* data, std::size_t bytes, std::vector<std::int16_t>& pcm);

  // Converts the rest of the run; a piece of a frame at the end is dropped.
  bool Finish(std::vector<std::int16_t>& pcm);

  // A whole run that is already in memory, read where it lies.
  bool ConvertAll(const std::uint8_t* data, std::size_t bytes, std::vector<std::int16_t>& pcm);

 private:
  static constexpr std::uint64_t kOutRate = kPcmRate;
  static constexpr std::size_t kWorkBytes = std::size_t(1) << 20;
  static constexpr std::uint64_t kMinWindowFrames = 16;
  static constexpr std::uint64_t kReach = 16;
  static constexpr std::size_t kOutFrame = sizeof(std::int16_t) * kPcmChannels;

  std::uint64_t RoundUp(std::uint64_t frames) const {
    return (frames + align_ - 1) / align_ * align_;
  }
  // The output frame a source frame lands on (exact for aligned frames).
  std::uint64_t OutFrame(std::uint64_t source) const { return source * align_out_ / align_; }
  std::uint64_t SourceEnd() const {
    return view_ ? view_bytes_ / frame_bytes_ : held_from_ + held_.size() / frame_bytes_;
  }
  const std::uint8_t* SourceAt(std::uint64_t frame) const {
    return view_ ? view_ + frame * frame_bytes_
                 : held_.data() + (frame - held_from_) * frame_bytes_;
  }

  // Converts the source from `lead_` frames before `next_` up to `end` and
  // appends its output from `next_`'s output frame up to output frame
  // `keep_to`; then moves on by one step and lets go of the source that the
  // next window no longer needs.
  bool ConvertWindow(std::uint64_t end, std::uint64_t keep_to, bool last,
                     std::vector<std::int16_t>& pcm);

  // Byte `i` of silence in the source format: the middle value for the
  // unsigned formats, zero for the others.
  std::uint8_t Silence(std::size_t i) const;

  // Drops the held source before the next window's start.
  bool Release();

  // Room for `samples` more. The buffer is normally reserved for the whole
  // sound up front; when a stream turns out longer than it said, it grows by
  // a quarter at a time (never past the limit), not by doubling.
  static void Grow(std::vector<std::int16_t>& pcm, std::size_t samples);

  SDL_AudioCVT cvt_{};
  bool convert_ = false;
  std::size_t frame_bytes_ = 0;
  std::uint64_t align_ = 1, align_out_ = 1;  // source and output frames of one aligned stretch
  std::uint64_t lead_ = 0, tail_ = 0;        // source frames looked at before and after
  std::uint64_t step_ = 0;                   // source frames kept from each window
  double ratio_ = 1.0;
  std::uint64_t next_ = 0;          // first source frame of the next window's kept part
  std::vector<std::uint8_t> held_;  // the source streamed in, from frame held_from_ on
  std::uint64_t held_from_ = 0;
  const std::uint8_t* view_ = nullptr;  // or the whole run where it lies
  std::size_t view_bytes_ = 0;
  std::vector<std::uint8_t> work_;  // one window on its way through SDL's converter
};
