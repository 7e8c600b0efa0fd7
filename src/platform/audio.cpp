// audio.cpp - sounds and channels: loading and freeing sounds, channel
// handles, and the channel calls, which the backend's voices carry out
// (SDL_mixer for the game, virtual voices for the headless backend).
#include <cstring>
#include <limits>

#include "platform/backend.h"
#include "platform/decode/audio_decode.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

// A handle holds the voice number plus one in its low 16 bits and a serial above them, so voice
// plus one must stay within 65535 or it would spill into the serial.
constexpr int kVoiceBits = 16;

struct AudioState {
  std::int64_t serial = 0;
  std::set<SoundData*> sounds;
};

AudioState g_audio;

float Clamp01(float v) {
  // Negating the comparison sends NaN to 0 as well, which `v <= 0.0f` would let through.
  if (!(v > 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

Sound MakeSound(std::vector<std::int16_t>&& pcm, int flags) {
  auto* s = new SoundData;
  s->pcm = std::move(pcm);
  s->loop = (flags & 1) != 0;
  std::size_t frames = s->pcm.size() / kPcmChannels;
  // Rounds down to whole milliseconds: 132300 samples are 66150 stereo frames, giving 1500 ms.
  s->length_ms = static_cast<int>(frames * 1000 / kPcmRate);
  g_audio.sounds.insert(s);
  return s;
}

}  // namespace

// Serial 0 never occurs, so no handle is 0.
Channel NewChannelHandle(int voice_plus_one) {
  return (++g_audio.serial << kVoiceBits) | static_cast<Channel>(voice_plus_one);
}

// Undoes the packing: serial 3 with voice 2 is 3 * 65536 + 3 = 196611, whose low bits give 3 - 1 =
// 2. A handle made with 0 gives -1, no voice.
int ChannelVoice(Channel c) { return static_cast<int>(c & ((1 << kVoiceBits) - 1)) - 1; }

const std::set<SoundData*>& LoadedSounds() { return g_audio.sounds; }

void ShutdownAudio() {
  // Voices must stop before the samples they read are deleted.
  g_backend->audio.close();
  for (SoundData* s : g_audio.sounds) delete s;
  // Serials start over here, so handles from before must not be kept.
  g_audio = AudioState{};
}

// A sound that is missing, unreadable or not decoded is named with the reason.
Sound LoadSound(const std::string& file, int flags) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!LoadFileBytes(file, bytes, std::numeric_limits<std::size_t>::max(), why)) {
    ReportFailure("sound " + HostPath(file) + " not loaded: " + why);
    return nullptr;
  }
  std::vector<std::int16_t> pcm;
  bool ok = false;
  // Stands when neither signature matches, including files under four bytes; `why` is read only if
  // `ok` stays false.
  why = "neither an OGG nor a WAV file";
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    ok = DecodeOgg(bytes.data(), bytes.size(), pcm);
    why = "not a sound the OGG decoder takes";
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    ok = DecodeWav(bytes.data(), bytes.size(), pcm);
    why = "not a sound the WAV decoder takes";
  }
  if (!ok) {
    ReportFailure("sound " + HostPath(file) + " not decoded: " + why);
    return nullptr;
  }
  return MakeSound(std::move(pcm), flags);
}

void FreeSound(Sound s) {
  // Looks up the pointer without following it, so a second free of the same sound does nothing.
  if (!s || !g_audio.sounds.count(s)) return;
  g_backend->audio.forget_sound(s);
  g_audio.sounds.erase(s);
  delete s;
}

int SoundLengthMs(Sound s) { return s ? s->length_ms : 0; }

Channel PlaySound(Sound s) { return s ? g_backend->audio.play(s) : 0; }

Channel AllocChannel() { return NewChannelHandle(0); }

void StopChannel(Channel c) {
  // Failed plays return 0, which callers may pass on here unchecked.
  if (c > 0) g_backend->audio.stop(c);
}

bool IsChannelPlaying(Channel c) { return c > 0 && g_backend->audio.playing(c); }

void SetChannelVolume(Channel c, float volume) {
  if (c > 0) g_backend->audio.set_volume(c, Clamp01(volume));
}
