// audio_decode.h - OGG Vorbis and WAV into 16-bit stereo samples at 44100 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kPcmRate = 44100;
constexpr int kPcmChannels = 2;

// Each gives false for anything that is not a whole, sane file of its kind.
bool DecodeOgg(const std::uint8_t* data, std::size_t size, std::vector<std::int16_t>& pcm);
bool DecodeWav(const std::uint8_t* data, std::size_t size, std::vector<std::int16_t>& pcm);
// Converts interleaved samples of any SDL format, rate and channel count to
// the sounds' own 16-bit stereo at 44100 Hz and appends them (the converter
// of audio_convert.cpp).
bool AppendConverted(const std::uint8_t* data, std::size_t bytes, std::uint16_t format,
                     int channels, int rate, std::vector<std::int16_t>& pcm);
