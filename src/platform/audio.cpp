// audio.cpp - sounds and channels: SDL_mixer voices for the game, virtual
// voices that follow the virtual clock for the headless backend.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/audio_decode.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kFirstVoices = 32;
constexpr int kMaxVoices = 4096;
// A channel handle is (serial << 16) | (voice + 1); serial 0 never occurs and
// AllocChannel handles carry voice 0, which means "bound to no voice".
constexpr int kVoiceBits = 16;

// Set from the mixer's own thread when a voice finishes; only ever read and
// cleared here.
std::atomic<bool> g_voice_done[kMaxVoices];

struct Voice {
  Channel handle = 0;
  Sound sound = nullptr;
  float volume = 1.0f;
};

struct VirtualVoice {
  Sound sound = nullptr;
  std::int64_t start_ms = 0;
  float volume = 1.0f;
  bool stopped = false;
};

struct AudioState {
  bool open = false;  // a real mixer is running
  int mixer_rate = 0;
  Uint16 mixer_format = 0;
  int mixer_channels = 0;
  std::vector<Voice> voices;
  std::int64_t serial = 0;
  std::set<SoundData*> sounds;
  std::map<Channel, VirtualVoice> virtual_voices;
  int sounds_started = 0;
  Sound last_started = nullptr;
  std::string default_device;  // name of the default output when the mixer opened
};

AudioState g_audio;

void OnVoiceDone(int voice) {
  if (voice >= 0 && voice < kMaxVoices) g_voice_done[voice].store(true);
}

Channel NewHandle(int voice_plus_one) {
  return (++g_audio.serial << kVoiceBits) | static_cast<Channel>(voice_plus_one);
}

int VoiceOf(Channel c) { return static_cast<int>(c & ((1 << kVoiceBits) - 1)) - 1; }

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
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
  if (!g_audio.open || s->pcm.empty()) return false;
  const auto* src = reinterpret_cast<const std::uint8_t*>(s->pcm.data());
  std::size_t bytes = s->pcm.size() * sizeof(std::int16_t);
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, kPcmChannels, kPcmRate, g_audio.mixer_format,
                                static_cast<Uint8>(g_audio.mixer_channels), g_audio.mixer_rate);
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
  if (Mix_OpenAudio(kPcmRate, AUDIO_S16SYS, kPcmChannels, 1024) != 0) {
    std::fprintf(stderr, "No audio device: %s\n", Mix_GetError());
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  g_audio.mixer_rate = freq;
  g_audio.mixer_format = format;
  g_audio.mixer_channels = channels;
  int count = std::max<int>(kFirstVoices, static_cast<int>(g_audio.voices.size()));
  Mix_AllocateChannels(count);
  g_audio.voices.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) g_voice_done[i].store(false);
  Mix_ChannelFinished(OnVoiceDone);
  g_audio.open = true;
  g_audio.default_device = DefaultOutputName();
  return true;
}

void CloseMixer() {
  if (!g_audio.open) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (SoundData* s : g_audio.sounds) FreeChunk(s);
  Mix_CloseAudio();
  g_audio.open = false;
}

bool VoicePlaying(int v) {
  return v >= 0 && v < static_cast<int>(g_audio.voices.size()) && !g_voice_done[v].load() &&
         Mix_Playing(v);
}

// The voice still belongs to the handle and still sounds its sound.
int OwnedVoice(Channel c) {
  if (!g_audio.open || c <= 0) return -1;
  int v = VoiceOf(c);
  if (v < 0 || v >= static_cast<int>(g_audio.voices.size())) return -1;
  if (g_audio.voices[static_cast<std::size_t>(v)].handle != c) return -1;
  if (!VoicePlaying(v)) return -1;
  return v;
}

bool VirtualPlaying(const VirtualVoice& vv) {
  if (vv.stopped || !vv.sound) return false;
  if (vv.sound->loop) return true;
  return g_platform.virtual_ms - vv.start_ms < vv.sound->length_ms;
}

Sound MakeSound(std::vector<std::int16_t>&& pcm, int flags) {
  auto* s = new SoundData;
  s->pcm = std::move(pcm);
  s->loop = (flags & 1) != 0;
  std::size_t frames = s->pcm.size() / kPcmChannels;
  s->length_ms = static_cast<int>(frames * 1000 / kPcmRate);
  g_audio.sounds.insert(s);
  return s;
}

}  // namespace

void InitAudio() {
  if (g_platform.headless) return;
  OpenMixer();
}

void ShutdownAudio() {
  CloseMixer();
  for (SoundData* s : g_audio.sounds) delete s;
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_audio = AudioState{};
}

// The output device went away or a new one appeared: start the mixer again
// on the default device and carry on with the looping sounds (the music).
void ReopenAudio() {
  if (g_platform.headless) return;
  std::vector<Voice> keep = g_audio.voices;
  std::vector<bool> was_playing(keep.size(), false);
  for (std::size_t i = 0; i < keep.size(); ++i) {
    was_playing[i] = g_audio.open && keep[i].handle && VoicePlaying(static_cast<int>(i));
  }
  CloseMixer();
  if (!OpenMixer()) return;
  for (std::size_t i = 0; i < keep.size() && i < g_audio.voices.size(); ++i) {
    Voice& v = g_audio.voices[i];
    v = keep[i];
    if (!was_playing[i] || !v.sound || !v.sound->loop || !MakeChunk(v.sound)) {
      v.handle = 0;
      v.sound = nullptr;
      continue;
    }
    int voice = static_cast<int>(i);
    g_voice_done[voice].store(false);
    if (Mix_PlayChannel(voice, static_cast<Mix_Chunk*>(v.sound->chunk), -1) != voice) {
      v.handle = 0;
      continue;
    }
    Mix_Volume(voice, static_cast<int>(v.volume * MIX_MAX_VOLUME + 0.5f));
  }
}

void OnAudioDeviceEvent(const SDL_Event& ev) {
  if (g_platform.headless || ev.adevice.iscapture) return;
  if (ev.type == SDL_AUDIODEVICEREMOVED) {
    // Removal is only announced for opened devices, and the mixer's is the only one.
    if (g_audio.open) ReopenAudio();
  } else if (ev.type == SDL_AUDIODEVICEADDED) {
    // Devices present at start-up are announced too: follow only a change of
    // the default output, or take the first device when there was none.
    if (!g_audio.open) {
      ReopenAudio();
    } else {
      std::string now = DefaultOutputName();
      if (!now.empty() && now != g_audio.default_device) ReopenAudio();
    }
  }
}

Sound LoadSound(const std::string& file, int flags) {
  std::vector<std::uint8_t> bytes;
  if (!LoadFileBytes(file, bytes)) return nullptr;
  std::vector<std::int16_t> pcm;
  bool ok = false;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    ok = DecodeOgg(bytes.data(), bytes.size(), pcm);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    ok = DecodeWav(bytes.data(), bytes.size(), pcm);
  }
  if (!ok) return nullptr;
  return MakeSound(std::move(pcm), flags);
}

void FreeSound(Sound s) {
  if (!s || !g_audio.sounds.count(s)) return;
  if (g_audio.open) {
    for (std::size_t i = 0; i < g_audio.voices.size(); ++i) {
      if (g_audio.voices[i].sound == s) {
        Mix_HaltChannel(static_cast<int>(i));
        g_audio.voices[i] = Voice{};
      }
    }
  }
  for (auto& [handle, vv] : g_audio.virtual_voices) {
    if (vv.sound == s) {
      vv.sound = nullptr;
      vv.stopped = true;
    }
  }
  if (g_audio.last_started == s) g_audio.last_started = nullptr;
  FreeChunk(s);
  g_audio.sounds.erase(s);
  delete s;
}

int SoundLengthMs(Sound s) { return s ? s->length_ms : 0; }

Channel PlaySound(Sound s) {
  if (!s) return 0;
  if (g_platform.headless) {
    if (g_audio.virtual_voices.size() > 1024) {
      // Forget finished voices; an unknown handle reads as silent all the same.
      std::erase_if(g_audio.virtual_voices,
                    [](const auto& kv) { return !VirtualPlaying(kv.second); });
    }
    Channel c = NewHandle(0);
    g_audio.virtual_voices[c] = VirtualVoice{s, g_platform.virtual_ms, 1.0f, false};
    g_audio.sounds_started++;
    g_audio.last_started = s;
    return c;
  }
  if (!g_audio.open || !MakeChunk(s)) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(s->chunk);
  int loops = s->loop ? -1 : 0;
  int v = Mix_PlayChannel(-1, chunk, loops);
  while (v < 0 && static_cast<int>(g_audio.voices.size()) < kMaxVoices) {
    // Every voice busy: add more rather than drop the sound.
    int more = std::min<int>(kMaxVoices, static_cast<int>(g_audio.voices.size()) * 2);
    for (int i = static_cast<int>(g_audio.voices.size()); i < more; ++i)
      g_voice_done[i].store(false);
    Mix_AllocateChannels(more);
    g_audio.voices.resize(static_cast<std::size_t>(more));
    v = Mix_PlayChannel(-1, chunk, loops);
  }
  if (v < 0) return 0;
  g_voice_done[v].store(false);
  // The voice may have finished and been flagged between the start and the clear above.
  if (!Mix_Playing(v)) g_voice_done[v].store(true);
  Mix_Volume(v, MIX_MAX_VOLUME);
  Channel c = NewHandle(v + 1);
  g_audio.voices[static_cast<std::size_t>(v)] = Voice{c, s, 1.0f};
  g_audio.sounds_started++;
  g_audio.last_started = s;
  return c;
}

Channel AllocChannel() { return NewHandle(0); }

void StopChannel(Channel c) {
  if (c <= 0) return;
  if (g_platform.headless) {
    auto it = g_audio.virtual_voices.find(c);
    if (it != g_audio.virtual_voices.end() && VirtualPlaying(it->second)) it->second.stopped = true;
    return;
  }
  int v = OwnedVoice(c);
  if (v < 0) return;
  Mix_HaltChannel(v);
  g_audio.voices[static_cast<std::size_t>(v)] = Voice{};
}

bool IsChannelPlaying(Channel c) {
  if (c <= 0) return false;
  if (g_platform.headless) {
    auto it = g_audio.virtual_voices.find(c);
    return it != g_audio.virtual_voices.end() && VirtualPlaying(it->second);
  }
  return OwnedVoice(c) >= 0;
}

void SetChannelVolume(Channel c, float volume) {
  if (c <= 0) return;
  volume = Clamp01(volume);
  if (g_platform.headless) {
    auto it = g_audio.virtual_voices.find(c);
    if (it != g_audio.virtual_voices.end() && VirtualPlaying(it->second))
      it->second.volume = volume;
    return;
  }
  int v = OwnedVoice(c);
  if (v < 0) return;
  g_audio.voices[static_cast<std::size_t>(v)].volume = volume;
  Mix_Volume(v, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

namespace headless {
int SoundsStarted() { return g_audio.sounds_started; }
Sound LastSoundStarted() { return g_audio.last_started; }
float ChannelVolume(Channel c) {
  auto it = g_audio.virtual_voices.find(c);
  if (it == g_audio.virtual_voices.end() || !VirtualPlaying(it->second)) return 0.0f;
  return it->second.volume;
}
}  // namespace headless
