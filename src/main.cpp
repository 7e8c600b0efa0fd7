// main.cpp - program entry: the game on the SDL backend.
#include "app/startup.h"
#include "platform/platform.h"

// C linkage, so that on Windows SDL2main's WinMain finds it under the name SDL_main.
extern "C" int main(int, char**) {
  UseSdlBackend();
  RunProgram();
  return 0;
}
