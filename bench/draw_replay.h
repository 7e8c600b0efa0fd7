// draw_replay.h - a frame's SDL drawing calls written down and drawn again by
// a bare loop of SDL calls: the floor the frame benchmarks compare against.
// The programs that use it wrap SDL_RenderCopyExF, SDL_RenderFillRectF and
// SDL_RenderClear at link time, so the __real_ versions below are SDL's own.
#pragma once

#include <SDL.h>

#include <vector>

extern "C" {
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderClear(SDL_Renderer*);
}

// One sprite, fill or clear drawn into the back buffer, with the texture and
// renderer state it was drawn with.
struct DrawCall {
  enum Kind { kCopy, kFill, kClear } kind;
  SDL_Texture* texture;
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_FPoint centre;
  SDL_RendererFlip flip;
  Uint8 r, g, b, a;
  SDL_BlendMode blend;
};

// Draws the calls again, straight into SDL.
inline void ReplayDrawCalls(SDL_Renderer* r, const std::vector<DrawCall>& frame) {
  for (const DrawCall& c : frame) {
    switch (c.kind) {
      case DrawCall::kCopy:
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        __real_SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, &c.centre, c.flip);
        break;
      case DrawCall::kFill:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        __real_SDL_RenderFillRectF(r, &c.dst);
        break;
      case DrawCall::kClear:
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        __real_SDL_RenderClear(r);
        break;
    }
  }
}
