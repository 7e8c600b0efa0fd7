// sdl_audio.cpp - the SDL backend's voices: SDL_mixer channels, each bound
// to the handle that started it, following the default output device.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/decode/audio_decode.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kFirstVoices = 32;
constexpr int kMaxVoices = 4096;

// Set from the mixer's own thread when a voice finishes; only ever read and
// cleared here.
std::atomic<bool> g_voice_done[kMaxVoices];

struct Voice {
  Channel handle = 0;
  Sound sound = nullptr;
  float volume = 1.0f;
};

struct MixerState {
  bool open = false;  // a real mixer is running
  int mixer_rate = 0;
  Uint16 mixer_format = 0;
  int mixer_channels = 0;
  std::vector<Voice> voices;
  std::string default_device;  // name of the default output when the mixer opened
};

MixerState g_mixer;
MixerFormat g_request = GameMixerRequest();

void OnVoiceDone(int voice) {
  if (voice >= 0 && voice < kMaxVoices) g_voice_done[voice].store(true);
}

void FreeChunk(SoundData* s) {
  if (s->chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(s->chunk));
  s->chunk = nullptr;
  s->mixer_bytes.clear();
  s->mixer_bytes.shrink_to_fit();
}

// Converts the sound's samples to whatever format the mixer opened with.
bool MakeChunk(SoundData* s) {
  if (s->chunk) return true;
  if (!g_mixer.open || s->pcm.empty()) return false;
  const auto* src = reinterpret_cast<const std::uint8_t*>(s->pcm.data());
  std::size_t bytes = s->pcm.size() * sizeof(std::int16_t);
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, kPcmChannels, kPcmRate, g_mixer.mixer_format,
                                static_cast<Uint8>(g_mixer.mixer_channels), g_mixer.mixer_rate);
  if (built < 0) return false;
  if (built == 0) {
    // The mixer runs in the sounds' own format: play straight from them.
    s->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s->pcm.data()), static_cast<Uint32>(bytes));
    return s->chunk != nullptr;
  }
  s->mixer_bytes.assign(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(s->mixer_bytes.data(), src, bytes);
  std::size_t out = bytes;
  if (built == 1) {
    cvt.buf = s->mixer_bytes.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      s->mixer_bytes.clear();
      return false;
    }
    out = static_cast<std::size_t>(cvt.len_cvt);
  }
  s->mixer_bytes.resize(out);
  s->chunk = Mix_QuickLoad_RAW(s->mixer_bytes.data(), static_cast<Uint32>(out));
  return s->chunk != nullptr;
}

std::string DefaultOutputName() {
  char* name = nullptr;
  SDL_AudioSpec obtained;
  if (SDL_GetDefaultAudioInfo(&name, &obtained, 0) != 0 || !name) return "";
  std::string out = name;
  SDL_free(name);
  return out;
}

bool OpenMixer() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "No audio: %s\n", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(g_request.rate, g_request.format, g_request.channels, 1024) != 0) {
    std::fprintf(stderr, "No audio device: %s\n", Mix_GetError());
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  g_mixer.mixer_rate = freq;
  g_mixer.mixer_format = format;
  g_mixer.mixer_channels = channels;
  int count = std::max<int>(kFirstVoices, static_cast<int>(g_mixer.voices.size()));
  Mix_AllocateChannels(count);
  g_mixer.voices.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) g_voice_done[i].store(false);
  Mix_ChannelFinished(OnVoiceDone);
  g_mixer.open = true;
  g_mixer.default_device = DefaultOutputName();
  return true;
}

void CloseMixer() {
  if (!g_mixer.open) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (SoundData* s : LoadedSounds()) FreeChunk(s);
  Mix_CloseAudio();
  g_mixer.open = false;
}

bool VoicePlaying(int v) {
  return v >= 0 && v < static_cast<int>(g_mixer.voices.size()) && !g_voice_done[v].load() &&
         Mix_Playing(v);
}

// The voice still belongs to the handle and still sounds its sound.
int OwnedVoice(Channel c) {
  if (!g_mixer.open) return -1;
  int v = ChannelVoice(c);
  if (v < 0 || v >= static_cast<int>(g_mixer.voices.size())) return -1;
  if (g_mixer.voices[static_cast<std::size_t>(v)].handle != c) return -1;
  if (!VoicePlaying(v)) return -1;
  return v;
}

// The output device went away or a new one appeared: start the mixer again
// on the default device and carry on with the looping sounds (the music).
void ReopenAudio() {
  std::vector<Voice> keep = g_mixer.voices;
  std::vector<bool> was_playing(keep.size(), false);
  for (std::size_t i = 0; i < keep.size(); ++i) {
    was_playing[i] = g_mixer.open && keep[i].handle && VoicePlaying(static_cast<int>(i));
  }
  CloseMixer();
  if (!OpenMixer()) return;
  for (std::size_t i = 0; i < keep.size() && i < g_mixer.voices.size(); ++i) {
    Voice& v = g_mixer.voices[i];
    v = keep[i];
    if (!was_playing[i] || !v.sound || !v.sound->loop || !MakeChunk(v.sound)) {
      v.handle = 0;
      v.sound = nullptr;
      continue;
    }
    int voice = static_cast<int>(i);
    g_voice_done[voice].store(false);
    // The volume before the start: the new mixer is already running, and
    // would otherwise mix the first piece of the music at full volume.
    Mix_Volume(voice, static_cast<int>(v.volume * MIX_MAX_VOLUME + 0.5f));
    if (Mix_PlayChannel(voice, static_cast<Mix_Chunk*>(v.sound->chunk), -1) != voice) {
      v.handle = 0;
      continue;
    }
  }
}

void MixerOpen() { OpenMixer(); }

void MixerClose() {
  CloseMixer();
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixer = MixerState{};
}

void MixerDeviceEvent(const SDL_Event& ev) {
  if (ev.adevice.iscapture) return;
  if (ev.type == SDL_AUDIODEVICEREMOVED) {
    // Removal is only announced for opened devices, and the mixer's is the only one.
    if (g_mixer.open) ReopenAudio();
  } else if (ev.type == SDL_AUDIODEVICEADDED) {
    // Devices present at start-up are announced too: follow only a change of
    // the default output, or take the first device when there was none.
    if (!g_mixer.open) {
      ReopenAudio();
    } else {
      std::string now = DefaultOutputName();
      if (!now.empty() && now != g_mixer.default_device) ReopenAudio();
    }
  }
}

Channel MixerPlay(Sound s) {
  if (!g_mixer.open || !MakeChunk(s)) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(s->chunk);
  int loops = s->loop ? -1 : 0;
  int v = Mix_PlayChannel(-1, chunk, loops);
  while (v < 0 && static_cast<int>(g_mixer.voices.size()) < kMaxVoices) {
    // Every voice busy: add more rather than drop the sound.
    int more = std::min<int>(kMaxVoices, static_cast<int>(g_mixer.voices.size()) * 2);
    for (int i = static_cast<int>(g_mixer.voices.size()); i < more; ++i)
      g_voice_done[i].store(false);
    Mix_AllocateChannels(more);
    g_mixer.voices.resize(static_cast<std::size_t>(more));
    v = Mix_PlayChannel(-1, chunk, loops);
  }
  if (v < 0) return 0;
  g_voice_done[v].store(false);
  // The voice may have finished and been flagged between the start and the clear above.
  if (!Mix_Playing(v)) g_voice_done[v].store(true);
  Mix_Volume(v, MIX_MAX_VOLUME);
  Channel c = NewChannelHandle(v + 1);
  g_mixer.voices[static_cast<std::size_t>(v)] = Voice{c, s, 1.0f};
  return c;
}

void MixerStop(Channel c) {
  int v = OwnedVoice(c);
  if (v < 0) return;
  Mix_HaltChannel(v);
  g_mixer.voices[static_cast<std::size_t>(v)] = Voice{};
}

bool MixerPlaying(Channel c) { return OwnedVoice(c) >= 0; }

void MixerSetVolume(Channel c, float volume) {
  int v = OwnedVoice(c);
  if (v < 0) return;
  g_mixer.voices[static_cast<std::size_t>(v)].volume = volume;
  Mix_Volume(v, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

void MixerForgetSound(Sound s) {
  if (g_mixer.open) {
    for (std::size_t i = 0; i < g_mixer.voices.size(); ++i) {
      if (g_mixer.voices[i].sound == s) {
        Mix_HaltChannel(static_cast<int>(i));
        g_mixer.voices[i] = Voice{};
      }
    }
  }
  FreeChunk(s);
}

}  // namespace

MixerFormat GameMixerRequest() { return MixerFormat{kPcmRate, AUDIO_S16SYS, kPcmChannels}; }

void SetMixerRequest(const MixerFormat& request) { g_request = request; }

const AudioPart kSdlAudio{MixerOpen, MixerClose,   MixerDeviceEvent, MixerPlay,
                          MixerStop, MixerPlaying, MixerSetVolume,   MixerForgetSound};
