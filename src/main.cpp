// main.cpp - program entry: the game on the SDL backend.
#include "app/startup.h"
#include "platform/platform.h"

int main(int, char**) {
  UseSdlBackend();
  RunProgram();
  return 0;
}
