// leak_suppressions.cpp - built into the game only in the sanitizer build:
// the leak checker's list of leaks inside system libraries that the game
// cannot free. SDL's video start opens the desktop's message bus through
// libdbus, which keeps a block of its own to the end of the process; without
// this every clean quit of that build would end with exit code 1, and a
// script could not tell a clean run from a leak of ours. Only the system
// library is named, so a leak in the game's own code is still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
