// floor_bare.cpp - the bare SDL program the game's memory and idle CPU are
// measured beside: a 1024 x 768 window on SDL's default renderer, drawing
// what the title screen draws each frame (one 1024 x 768 picture and 300
// small blended sprites that drift like snow), paced to 60 frames a second
// with SDL_Delay as a plain SDL program would. The pictures are the game's
// own title background and snowflake sheet, decoded with libpng and handed
// to SDL as static textures; the decoded pixels are freed after upload.
//   floor_bare <res folder> [seconds]    (runs until killed without seconds)
#include <SDL.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SDL_Texture* LoadTexture(SDL_Renderer* r, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
  image.format = PNG_FORMAT_BGRA;  // ARGB8888 in memory on little-endian
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return nullptr;
  int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

struct Flake {
  float x, y, speed, phase;
  int cell;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <res folder> [seconds]\n", argv[0]);
    return 2;
  }
  std::string res = argv[1];
  double seconds = argc > 2 ? std::atof(argv[2]) : 0.0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  if (!r) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) std::fprintf(stderr, "renderer: %s\n", info.name);
  SDL_Texture* back = LoadTexture(r, res + "/gfx/titleback_y.png");
  SDL_Texture* flakes = LoadTexture(r, res + "/gfx/flakes.png");
  if (!back || !flakes) {
    std::fprintf(stderr, "cannot load the pictures from %s\n", res.c_str());
    return 1;
  }
  int fw = 0, fh = 0;
  SDL_QueryTexture(flakes, nullptr, nullptr, &fw, &fh);
  int cell = fh > 0 ? fh : 16;
  int cells = cell > 0 ? std::max(1, fw / cell) : 1;

  std::vector<Flake> snow(300);
  std::srand(1);
  for (Flake& f : snow) {
    f.x = static_cast<float>(std::rand() % 1024);
    f.y = static_cast<float>(std::rand() % 768);
    f.speed = 0.5f + static_cast<float>(std::rand() % 100) / 50.0f;
    f.phase = static_cast<float>(std::rand() % 360);
    f.cell = std::rand() % cells;
  }

  Uint64 start = SDL_GetTicks64();
  double due = static_cast<double>(start);
  bool running = true;
  while (running) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) running = false;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect top{0, 0, 1024, 768};  // the title shows the sheet's upper half
    SDL_RenderCopy(r, back, &top, nullptr);
    for (Flake& f : snow) {
      f.y += f.speed;
      f.phase += 2.0f;
      if (f.y > 768) f.y -= 790;
      float x = f.x + 8.0f * std::sin(f.phase * 3.14159265f / 180.0f);
      SDL_Rect src{f.cell * cell, 0, cell, cell};
      SDL_FRect dst{x, f.y, static_cast<float>(cell), static_cast<float>(cell)};
      SDL_SetTextureAlphaMod(flakes, static_cast<Uint8>(128 + f.cell * 16));
      SDL_RenderCopyF(r, flakes, &src, &dst);
    }
    SDL_RenderPresent(r);
    due += 1000.0 / 60.0;
    double now = static_cast<double>(SDL_GetTicks64());
    if (due > now) {
      SDL_Delay(static_cast<Uint32>(due - now));
    } else {
      due = now;
    }
    if (seconds > 0 && (SDL_GetTicks64() - start) / 1000.0 >= seconds) running = false;
  }
  SDL_DestroyTexture(flakes);
  SDL_DestroyTexture(back);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
