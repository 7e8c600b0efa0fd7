// audio_files.cpp - the WAV writer (the header written by hand) and the Ogg
// Vorbis encoder loop for the tunes.
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace audiogen {
namespace {

// Shifts and masks put the low byte first on any host, as RIFF needs: 0x1234 is written as 34 12.
void Put16(std::FILE* f, std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff),
                              static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

void Put32(std::FILE* f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xffff));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}

// Clamping before lround keeps the product inside the 16-bit range and the scale symmetric, so
// -32768 is never produced. 0.5 gives 16383.5, which lround takes away from zero to 16384.
std::int16_t ToPcm(float v) {
  const long s = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
  return static_cast<std::int16_t>(std::clamp(s, -32767L, 32767L));
}

// Moves pages from libogg's stream buffer to the file. Without flush, a page comes out only once
// enough data has gathered; with it, a partly filled page is forced out too. A short write stops
// at once with false.
bool WritePages(std::FILE* f, ogg_stream_state& os, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    if (std::fwrite(page.header, 1, page.header_len, f) != static_cast<size_t>(page.header_len))
      return false;
    if (std::fwrite(page.body, 1, page.body_len, f) != static_cast<size_t>(page.body_len))
      return false;
  }
  return true;
}

}  // namespace

bool WriteWavMono16(const std::string& path, const Mono& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first eight bytes: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36.
  Put32(f, 36 + data_bytes);
  std::fwrite("WAVE", 1, 4, f);
  std::fwrite("fmt ", 1, 4, f);
  Put32(f, 16);     // size of the format chunk
  Put16(f, 1);      // PCM
  Put16(f, 1);      // mono
  Put32(f, kRate);  // samples per second
  Put32(f, kRate * 2);
  Put16(f, 2);   // bytes per frame
  Put16(f, 16);  // bits per sample
  std::fwrite("data", 1, 4, f);
  Put32(f, data_bytes);
  for (float v : samples) Put16(f, static_cast<std::uint16_t>(ToPcm(v)));
  return std::fclose(f) == 0;
}

bool WriteOggStereo(const std::string& path, const Stereo& samples, float quality, int serial) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Frostwick");
  vorbis_dsp_state vd;
  vorbis_block vb;
  // vd is built from vi and vb from vd, so the clean-up below releases them in the reverse order.
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, header_comm, header_code;
  vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &header_comm);
  ogg_stream_packetin(&os, &header_code);
  // A Vorbis stream opens with these three header packets; flushing them lets the audio begin on a
  // fresh page.
  bool ok = WritePages(f, os, true);

  const size_t frames = samples.Frames();
  const size_t chunk = 1024;
  size_t done = 0;
  bool eos = false, ended = false;
  // Each turn feeds up to 1024 frames, then drains every block that is ready. 2500 frames go in as
  // 1024, 1024 and 452, followed by one empty write.
  while (ok && !eos) {
    const size_t n = std::min(chunk, frames - done);
    if (n == 0) {
      // No more samples: an empty write tells the encoder to finish.
      if (ended) break;
      vorbis_analysis_wrote(&vd, 0);
      ended = true;
    } else {
      // The encoder owns this planar buffer; vorbis_analysis_wrote must follow to say how many
      // frames were filled.
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        buffer[0][i] = samples.l[done + i];
        buffer[1][i] = samples.r[done + i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // The packet argument is null because packets are collected through the bitrate calls that
      // follow.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        if (!WritePages(f, os, false)) ok = false;
        if (op.e_o_s) eos = true;
      }
    }
  }
  if (ok) ok = WritePages(f, os, true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // fclose stands first so that the file is closed even when ok is already false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace audiogen
