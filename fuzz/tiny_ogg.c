/* tiny_ogg.c - writes a very short Ogg Vorbis file (a soft sine tone) to
 * stdout, used to make the seeds of the OGG fuzz target.
 * Usage: tiny_ogg <channels> <rate> <frames> > out.ogg */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

/* Encodes a 440 Hz tone in a single pass. The Vorbis headers go out first, then the whole tone is
   handed to the encoder at once and drained as blocks, packets, pages and finally bytes on stdout.
   A wrong argument count exits with 2, settings the encoder refuses with 1. */
static void WritePage(const ogg_page* page) {
  fwrite(page->header, 1, (size_t)page->header_len, stdout);
  fwrite(page->body, 1, (size_t)page->body_len, stdout);
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int channels = atoi(argv[1]);
  long rate = atol(argv[2]);
  int frames = atoi(argv[3]);
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.0f) != 0) return 1;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  /* The headers must enter the stream in this order; the flush below then forces them out even
     from a part-filled page, so audio starts on a fresh one. */
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(&page);

  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      buffer[c][i] = 0.3f * (float)sin(2.0 * 3.14159265 * 440.0 * i / (double)rate);
    }
  }
  vorbis_analysis_wrote(&dsp, frames);
  /* A count of zero marks the end of input, so the encoder can finish its last blocks and flag the
     final packet. */
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  int done = 0;
  while (!done && vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, NULL);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (!done && ogg_stream_pageout(&stream, &page) != 0) {
        WritePage(&page);
        if (ogg_page_eos(&page)) done = 1;
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(&page);
  /* The encoder state keeps a pointer to info, so info is cleared last. */
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return 0;
}
