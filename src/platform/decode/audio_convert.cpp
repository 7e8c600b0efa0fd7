// audio_convert.cpp - the resampling converter: a run of samples through
// SDL's audio converter, window by window, into the sounds' common format.
#include "platform/decode/audio_convert.h"

#include <algorithm>
#include <cstring>
#include <numeric>

bool Converter::Start(std::uint16_t format, int channels, int rate) {
  if (channels <= 0 || channels > 8 || rate <= 0 || rate > 384000) return false;
  frame_bytes_ = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  if (frame_bytes_ == 0) return false;
  const int built = SDL_BuildAudioCVT(&cvt_, format, static_cast<Uint8>(channels), rate,
                                      AUDIO_S16SYS, kPcmChannels, kPcmRate);
  if (built < 0) return false;
  convert_ = built == 1;
  const std::uint64_t common = std::gcd(static_cast<std::uint64_t>(rate), kOutRate);
  align_ = static_cast<std::uint64_t>(rate) / common;
  align_out_ = kOutRate / common;
  if (rate != kPcmRate) {
    // SDL's resampler reads five or six source frames either side of each
    // output frame, whichever way the rate goes; sixteen leave room.
    lead_ = RoundUp(kReach);
    tail_ = kReach;
    // The length the whole run converted in one call comes out at.
    ratio_ = static_cast<double>(kPcmRate) / rate;
  }
  // SDL converts in place and needs `len_mult` times the block's size, 96
  // times for 8-bit mono at 8000 Hz and more the lower the rate; the
  // windows are as long as a buffer of about a megabyte allows, and a few
  // frames at the least.
  const std::size_t mult = static_cast<std::size_t>(std::max(cvt_.len_mult, 1));
  step_ = RoundUp(std::max<std::uint64_t>(kMinWindowFrames, kWorkBytes / (frame_bytes_ * mult)));
  return true;
}

bool Converter::Put(const std::uint8_t* data, std::size_t bytes, std::vector<std::int16_t>& pcm) {
  held_.insert(held_.end(), data, data + bytes);
  while (next_ + step_ + tail_ <= SourceEnd()) {
    if (!ConvertWindow(next_ + step_ + tail_, OutFrame(next_ + step_), false, pcm)) return false;
  }
  return true;
}

bool Converter::Finish(std::vector<std::int16_t>& pcm) {
  const std::uint64_t end = SourceEnd();
  const std::uint64_t total =
      lead_ != 0 ? static_cast<std::uint64_t>(static_cast<double>(end) * ratio_) : end;
  while (next_ < end) {
    const bool last = next_ + step_ >= end;
    const std::uint64_t keep_to = last ? total : OutFrame(next_ + step_);
    if (!ConvertWindow(std::min(end, next_ + step_ + tail_), keep_to, last, pcm)) return false;
  }
  held_.clear();
  return true;
}

bool Converter::ConvertAll(const std::uint8_t* data, std::size_t bytes,
                           std::vector<std::int16_t>& pcm) {
  view_ = data;
  view_bytes_ = bytes;
  const bool ok = Finish(pcm);
  view_ = nullptr;
  return ok;
}

bool Converter::ConvertWindow(std::uint64_t end, std::uint64_t keep_to, bool last,
                              std::vector<std::int16_t>& pcm) {
  const std::uint64_t from = next_ > lead_ ? next_ - lead_ : 0;
  const std::uint64_t keep_from = OutFrame(next_);
  next_ += step_;
  if (keep_to <= keep_from) return Release();
  const std::size_t keep = static_cast<std::size_t>(keep_to - keep_from) * kPcmChannels;
  // The limit holds before any of this window's memory is taken.
  if (keep > kMaxSamples - std::min(kMaxSamples, pcm.size())) return false;
  const std::size_t bytes = static_cast<std::size_t>(end - from) * frame_bytes_;
  // The last window gets silence after the end, as a whole run would see
  // there, so it comes out as long as the whole run does.
  const std::size_t quiet = last ? static_cast<std::size_t>(tail_) * frame_bytes_ : 0;
  const std::size_t mult = static_cast<std::size_t>(std::max(cvt_.len_mult, 1));
  if (bytes + quiet > 0x7FFFFFFF / mult) return false;
  const std::size_t skip = static_cast<std::size_t>(keep_from - OutFrame(from)) * kPcmChannels;
  const std::uint8_t* out = SourceAt(from);
  std::size_t made = bytes / kOutFrame * kPcmChannels;
  if (convert_) {
    // Room for the largest window at the first one, so the buffer is
    // never moved; a run that is all one last window takes just its size.
    if (work_.capacity() == 0) {
      work_.reserve(last ? (bytes + quiet) * mult
                         : static_cast<std::size_t>(lead_ + step_ + tail_) * frame_bytes_ * mult);
    }
    work_.resize((bytes + quiet) * mult);
    std::memcpy(work_.data(), out, bytes);
    for (std::size_t i = 0; i < quiet; ++i) work_[bytes + i] = Silence(i);
    cvt_.buf = work_.data();
    cvt_.len = static_cast<int>(bytes + quiet);
    if (SDL_ConvertAudio(&cvt_) != 0) return false;
    out = work_.data();
    made = static_cast<std::size_t>(cvt_.len_cvt) / kOutFrame * kPcmChannels;
  }
  // Only the very end of a run may come out a frame or so short.
  if (made < skip + keep && !last) return false;
  const std::size_t n = std::min(keep, made > skip ? made - skip : 0);
  Grow(pcm, n);
  const std::size_t at = pcm.size();
  pcm.resize(at + n);
  std::memcpy(pcm.data() + at, out + skip * sizeof(std::int16_t), n * sizeof(std::int16_t));
  return Release();
}

std::uint8_t Converter::Silence(std::size_t i) const {
  const std::uint16_t format = cvt_.src_format;
  if (SDL_AUDIO_ISSIGNED(format)) return 0;
  if (SDL_AUDIO_BITSIZE(format) == 8) return 0x80;
  const bool high = (i % 2 == 1) != SDL_AUDIO_ISBIGENDIAN(format);
  return high ? 0x80 : 0;
}

bool Converter::Release() {
  const std::uint64_t from = next_ > lead_ ? next_ - lead_ : 0;
  if (view_ || from <= held_from_) return true;
  const std::size_t drop =
      std::min(held_.size(), static_cast<std::size_t>(from - held_from_) * frame_bytes_);
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(drop));
  held_from_ += drop / frame_bytes_;
  return true;
}

void Converter::Grow(std::vector<std::int16_t>& pcm, std::size_t samples) {
  const std::size_t need = pcm.size() + samples;
  if (need > pcm.capacity()) {
    pcm.reserve(std::min(kMaxSamples, std::max(need, pcm.capacity() + pcm.capacity() / 4)));
  }
}

std::size_t ExpectedSamples(std::uint64_t frames, int rate) {
  if (rate <= 0 || frames > kMaxSamples * 8) return 0;
  const std::uint64_t out = frames * kPcmRate / static_cast<std::uint64_t>(rate);
  if (out * kPcmChannels > kMaxSamples) return 0;
  return std::min(kMaxSamples, static_cast<std::size_t>(out + 4) * kPcmChannels);
}

bool AppendConverted(const std::uint8_t* data, std::size_t bytes, std::uint16_t format,
                     int channels, int rate, std::vector<std::int16_t>& pcm) {
  if (bytes == 0) return true;
  Converter convert;
  return convert.Start(format, channels, rate) && convert.ConvertAll(data, bytes, pcm);
}
