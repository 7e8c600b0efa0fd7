// audio_decode.cpp - decoding OGG Vorbis (libvorbisfile on a memory block)
// and WAV (SDL) into the sounds' common sample format.
#include "platform/decode/audio_decode.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

namespace {

// The longest sound a file may decode to: five minutes. The game's tunes run
// a little over a minute and its effects a few seconds, so this leaves room
// for longer music while a small file that decodes to far more (a "sound
// bomb") is refused before its samples take the memory; five minutes of the
// sounds' own format are 53 MB.
constexpr std::size_t kMaxSamples = std::size_t(kPcmRate) * kPcmChannels * 60 * 5;

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

size_t MemRead(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  size_t left = m->size - m->pos;
  size_t n = std::min(count, left / size);
  std::memcpy(out, m->data + m->pos, n * size);
  m->pos += n * size;
  return n;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(m->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<std::size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// A whole stream ends with a complete page that carries the end-of-stream
// flag; a file cut short does not, even when it was cut at a page boundary.
bool OggEndsCleanly(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = 0;
  bool last_was_eos = false;
  while (pos < size) {
    if (size - pos < 27 || std::memcmp(data + pos, "OggS", 4) != 0) return false;
    std::uint8_t flags = data[pos + 5];
    std::size_t segments = data[pos + 26];
    if (size - pos < 27 + segments) return false;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += data[pos + 27 + i];
    std::size_t page = 27 + segments + body;
    if (size - pos < page) return false;
    last_was_eos = (flags & 0x04) != 0;
    pos += page;
  }
  return last_was_eos;
}

}  // namespace

namespace {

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

  bool Start(std::uint16_t format, int channels, int rate) {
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

  // More of the run; converts every window that is complete.
  bool Put(const std::uint8_t* data, std::size_t bytes, std::vector<std::int16_t>& pcm) {
    held_.insert(held_.end(), data, data + bytes);
    while (next_ + step_ + tail_ <= SourceEnd()) {
      if (!ConvertWindow(next_ + step_ + tail_, OutFrame(next_ + step_), false, pcm)) return false;
    }
    return true;
  }

  // Converts the rest of the run; a piece of a frame at the end is dropped.
  bool Finish(std::vector<std::int16_t>& pcm) {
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

  // A whole run that is already in memory, read where it lies.
  bool ConvertAll(const std::uint8_t* data, std::size_t bytes, std::vector<std::int16_t>& pcm) {
    view_ = data;
    view_bytes_ = bytes;
    const bool ok = Finish(pcm);
    view_ = nullptr;
    return ok;
  }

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

  // Byte `i` of silence in the source format: the middle value for the
  // unsigned formats, zero for the others.
  std::uint8_t Silence(std::size_t i) const {
    const std::uint16_t format = cvt_.src_format;
    if (SDL_AUDIO_ISSIGNED(format)) return 0;
    if (SDL_AUDIO_BITSIZE(format) == 8) return 0x80;
    const bool high = (i % 2 == 1) != SDL_AUDIO_ISBIGENDIAN(format);
    return high ? 0x80 : 0;
  }

  // Drops the held source before the next window's start.
  bool Release() {
    const std::uint64_t from = next_ > lead_ ? next_ - lead_ : 0;
    if (view_ || from <= held_from_) return true;
    const std::size_t drop =
        std::min(held_.size(), static_cast<std::size_t>(from - held_from_) * frame_bytes_);
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(drop));
    held_from_ += drop / frame_bytes_;
    return true;
  }

  // Room for `samples` more. The buffer is normally reserved for the whole
  // sound up front; when a stream turns out longer than it said, it grows by
  // a quarter at a time (never past the limit), not by doubling.
  static void Grow(std::vector<std::int16_t>& pcm, std::size_t samples) {
    const std::size_t need = pcm.size() + samples;
    if (need > pcm.capacity()) {
      pcm.reserve(std::min(kMaxSamples, std::max(need, pcm.capacity() + pcm.capacity() / 4)));
    }
  }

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

// The final length of `frames` source frames at `rate`, with a few frames of
// room for the resampler's rounding; 0 when the sound would pass the limit.
std::size_t ExpectedSamples(std::uint64_t frames, int rate) {
  if (rate <= 0 || frames > kMaxSamples * 8) return 0;
  const std::uint64_t out = frames * kPcmRate / static_cast<std::uint64_t>(rate);
  if (out * kPcmChannels > kMaxSamples) return 0;
  return std::min(kMaxSamples, static_cast<std::size_t>(out + 4) * kPcmChannels);
}

}  // namespace

bool AppendConverted(const std::uint8_t* data, std::size_t bytes, std::uint16_t format,
                     int channels, int rate, std::vector<std::int16_t>& pcm) {
  if (bytes == 0) return true;
  Converter convert;
  return convert.Start(format, channels, rate) && convert.ConvertAll(data, bytes, pcm);
}

// Reads the stream to its end; holes are skipped, and each link of a chained
// stream is converted on its own, so a change of rate or channels is fine.
bool DecodeOgg(const std::uint8_t* data, std::size_t size, std::vector<std::int16_t>& pcm) {
  pcm.clear();
  if (!data || size == 0) return false;
  if (!OggEndsCleanly(data, size)) return false;
  MemoryReader reader{data, size, 0};
  ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return false;
  // Opening a chained stream scans every link and can leave the decoder past
  // the first one; start again from the first byte.
  if (ov_streams(&vf) > 1 && ov_raw_seek(&vf, 0) != 0) {
    ov_clear(&vf);
    return false;
  }
  // The links' own lengths give the final size, so the samples go into one
  // buffer reserved once; a stream that claims more than the limit is
  // refused before anything is decoded.
  std::size_t expected = 0;
  bool ok = true;
  for (int i = 0; i < ov_streams(&vf); ++i) {
    const vorbis_info* vi = ov_info(&vf, i);
    const ogg_int64_t frames = ov_pcm_total(&vf, i);
    if (!vi || frames < 0) continue;
    const std::size_t link =
        ExpectedSamples(static_cast<std::uint64_t>(frames), static_cast<int>(vi->rate));
    if (link == 0 || expected + link > kMaxSamples) {
      ok = false;
      break;
    }
    expected += link;
  }
  if (ok) pcm.reserve(expected);
  std::unique_ptr<Converter> convert;
  int link_rate = 0, link_channels = 0, current = -1;
  char buf[8192];
  while (ok) {
    int section = 0;
    long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (section != current) {
      vorbis_info* vi = ov_info(&vf, section);
      if (!vi) {
        ok = false;
        break;
      }
      if (!convert || vi->rate != link_rate || vi->channels != link_channels) {
        if (convert && !convert->Finish(pcm)) {
          ok = false;
          break;
        }
        link_rate = static_cast<int>(vi->rate);
        link_channels = vi->channels;
        convert = std::make_unique<Converter>();
        if (!convert->Start(AUDIO_S16LSB, link_channels, link_rate)) {
          ok = false;
          break;
        }
      }
      current = section;
    }
    ok = convert->Put(reinterpret_cast<const std::uint8_t*>(buf), static_cast<std::size_t>(n), pcm);
  }
  if (ok && convert) ok = convert->Finish(pcm);
  ov_clear(&vf);
  if (!ok || pcm.empty()) {
    pcm.clear();
    pcm.shrink_to_fit();  // a refused sound keeps no reserved room
    return false;
  }
  // A stream that claimed more than it held gives back the room it did not
  // use, since the sound keeps this buffer for as long as it is loaded.
  if (pcm.capacity() - pcm.size() > pcm.size() / 64 + 1024) pcm.shrink_to_fit();
  return true;
}

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks up to the data chunk and checks that the data chunk
// lies inside the file. The decoder allocates what a chunk claims before it
// reads it, so a header that claims gigabytes must be refused here.
bool WavDataChunkFits(const std::uint8_t* data, std::size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint64_t length = Le32(data + pos + 4);
    const std::uint64_t remaining = size - (pos + 8);
    if (std::memcmp(data + pos, "data", 4) == 0) return length <= remaining;
    if (length > remaining) return false;
    pos += 8 + static_cast<std::size_t>(length) + (length & 1);
  }
  return false;  // no data chunk at all
}

}  // namespace

bool DecodeWav(const std::uint8_t* data, std::size_t size, std::vector<std::int16_t>& pcm) {
  pcm.clear();
  if (!data || size < 12 || size > 0x7FFFFFFF) return false;
  if (!WavDataChunkFits(data, size)) return false;
  // A data chunk that claims more than the file holds means a cut-off file.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_AudioSpec obtained;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &obtained, &buf, &len)) return false;
  // SDL's loader holds the file's samples in their own format; they are
  // converted piece by piece into one buffer reserved for the final length.
  const std::size_t frame_bytes =
      static_cast<std::size_t>(SDL_AUDIO_BITSIZE(obtained.format) / 8) * obtained.channels;
  const std::size_t expected =
      frame_bytes == 0 ? 0 : ExpectedSamples(len / frame_bytes, obtained.freq);
  bool ok = expected > 0 || len < frame_bytes;
  if (ok) {
    pcm.reserve(expected);
    ok = AppendConverted(buf, len, obtained.format, obtained.channels, obtained.freq, pcm);
  }
  SDL_FreeWAV(buf);
  if (!ok || pcm.empty()) {
    pcm.clear();
    pcm.shrink_to_fit();  // a refused sound keeps no reserved room
    return false;
  }
  return true;
}
