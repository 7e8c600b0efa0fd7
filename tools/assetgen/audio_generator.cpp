// audio_generator.cpp - the "sfx" generator: renders the effects and the
// tunes into sfx/. With FROSTWICK_AUDIO_PREVIEW set to a folder it also
// prints the level figures of every sound and draws its picture there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "audio_effects.h"
#include "audio_files.h"
#include "audio_report.h"
#include "audio_tunes.h"
#include "registry.h"

namespace {

bool GenerateSounds(const std::string& res) {
  std::error_code made;
  std::filesystem::create_directories(res + "/sfx", made);
  const char* preview = std::getenv("FROSTWICK_AUDIO_PREVIEW");
  bool ok = true;
  for (const audiogen::Effect& e : audiogen::RenderEffects()) {
    if (!audiogen::WriteWavMono16(res + "/sfx/" + e.file, e.samples)) {
      std::fprintf(stderr, "sfx: could not write %s\n", e.file.c_str());
      ok = false;
    }
    if (preview) {
      audiogen::Stereo s;
      s.l = s.r = e.samples;
      audiogen::PrintReport(e.file, s, 0.0);
      audiogen::WritePicture(std::string(preview) + "/" + e.file + ".png", e.samples);
    }
  }
  for (const audiogen::Tune& t : audiogen::RenderTunes()) {
    if (!audiogen::WriteOggStereo(res + "/sfx/" + t.file, t.samples, 0.3f, t.serial)) {
      std::fprintf(stderr, "sfx: could not write %s\n", t.file.c_str());
      ok = false;
    }
    if (preview) {
      audiogen::PrintReport(t.file, t.samples, t.section_s);
      audiogen::WritePicture(std::string(preview) + "/" + t.file + ".png", t.samples.l);
    }
  }
  return ok;
}

}  // namespace

ASSETGEN_REGISTER("sfx", GenerateSounds);
