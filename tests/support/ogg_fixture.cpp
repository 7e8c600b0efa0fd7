// ogg_fixture.cpp - short OGG Vorbis tones encoded in the test, so decoding
// can be checked without any file from outside.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

#include "harness.h"

namespace harness {

namespace {

// Encodes a 330 Hz sine tone into an Ogg Vorbis stream held in memory. MakeOgg feeds samples to
// libvorbis, which turns them into blocks and then packets; libogg gathers the packets into pages,
// and PutPage appends a page's header and body to the result. The three header packets go out
// before the audio, and the loop runs until a page carrying the end-of-stream mark has been
// stored.
void PutPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> MakeOgg(int ms, int rate, int channels, int serial) {
  std::vector<std::uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A combination of rate and channels that the encoder refuses gives an empty vector.
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing, unlike pageout, emits a page that is not yet full, so the first audio packet starts
  // on a page of its own as Ogg Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) PutPage(out, page);

  // Widened before multiplying: 44100 * 60000 does not fit in 32 bits. 250 ms at 44100 gives 11025
  // frames.
  long frames = static_cast<long>(static_cast<long long>(rate) * ms / 1000);
  long done = 0;
  bool eos = false;
  while (!eos) {
    long chunk = std::min<long>(1024, frames - done);
    if (chunk > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      for (long i = 0; i < chunk; ++i) {
        // The phase comes from done + i, so the sine runs on unbroken across chunks.
        float v =
            0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 330.0 * (done + i) / rate));
        for (int c = 0; c < channels; ++c) buf[c][i] = v;
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      done += chunk;
    } else {
      // Writing zero samples tells libvorbis the input is over; without it no packet would carry
      // the end mark and the loop would not stop.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          PutPage(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace harness
