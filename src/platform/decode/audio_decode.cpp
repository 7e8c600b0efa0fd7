// audio_decode.cpp - decoding OGG Vorbis (libvorbisfile on a memory block)
// and WAV (SDL) into the sounds' common sample format.
#include "platform/decode/audio_decode.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/decode/audio_convert.h"

namespace {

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
