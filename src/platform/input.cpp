// input.cpp - keyboard and game-controller input as press counts and held
// flags, and the desktop events (quit, focus, full-screen toggle).
#include <SDL.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

// The stick counts as pushed past this and as let go below the lower value,
// so a stick resting near the edge does not flicker.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

// A symbol the game has no use for gives -1, which SourceDown and SourceUp drop through ValidKey,
// so callers pass the result on unchecked.
int GameKeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KEY_ENTER;
    case SDLK_ESCAPE:
      return KEY_ESCAPE;
    case SDLK_SPACE:
      return KEY_SPACE;
    case SDLK_LEFT:
      return KEY_LEFT;
    case SDLK_UP:
      return KEY_UP;
    case SDLK_RIGHT:
      return KEY_RIGHT;
    case SDLK_DOWN:
      return KEY_DOWN;
    case SDLK_r:
      return KEY_R;
    default:
      return -1;
  }
}

int GameKeyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KEY_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KEY_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KEY_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KEY_DOWN;
    case SDL_CONTROLLER_BUTTON_A:
      return KEY_SPACE;
    case SDL_CONTROLLER_BUTTON_B:
      return KEY_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START:
      return KEY_ENTER;
    case SDL_CONTROLLER_BUTTON_Y:
      return KEY_R;
    default:
      return -1;
  }
}

// Guards the indexing of the per-key arrays, both against the -1 of an unmapped key or button and
// against whatever key number the game asks for.
bool ValidKey(int key) { return key >= 0 && key < 256; }

// A press counts when a source puts a key down that it was not holding;
// another source holding the same key does not swallow it.
void SourceDown(int key, unsigned source) {
  if (!ValidKey(key)) return;
  unsigned& s = g_platform.down_sources[key];
  // Each source is one bit. If the keyboard holds KEY_SPACE and pad button A goes down too, the
  // count rises to 2; a second key-down from the same source adds nothing.
  if (s & source) return;
  s |= source;
  g_platform.press_count[key]++;
  // Stays set after the release, so KeyHeld still reports a key that went down and up between two
  // polls.
  g_platform.tapped[key] = true;
}

void SourceUp(int key, unsigned source) {
  if (!ValidKey(key)) return;
  // Clears this source's bit alone: the key stays held while another source has it down, and
  // presses already counted remain for KeyPressed.
  g_platform.down_sources[key] &= ~source;
}

// Maps one stick axis to a pair of direction keys with hysteresis.
void StickAxis(int& state, int value, int neg_key, int pos_key) {
  // From the centre, 12000 leaves the state at 0 and 17000 makes it 1; back at 12000 it stays 1,
  // and at 7000 it returns to 0.
  int next = state;
  if (state == 0) {
    if (value <= -kStickPress) next = -1;
    if (value >= kStickPress) next = 1;
  } else if (std::abs(value) < kStickRelease || (state < 0) != (value < 0)) {
    // A stick can jump across the centre in one event: from state 1, a value of -17000 lands here
    // and goes straight to -1.
    next = 0;
    if (value <= -kStickPress) next = -1;
    if (value >= kStickPress) next = 1;
  }
  if (next == state) return;
  // The old direction must be let go while `state` still names it, hence before the assignment.
  if (state < 0) SourceUp(neg_key, kSourcePadStick);
  if (state > 0) SourceUp(pos_key, kSourcePadStick);
  state = next;
  if (state < 0) SourceDown(neg_key, kSourcePadStick);
  if (state > 0) SourceDown(pos_key, kSourcePadStick);
}

void ReleasePad() {
  // Pad bits are not kept per controller, so this lets go of every pad-held key; keyboard bits
  // survive.
  for (int k = 0; k < 256; ++k) SourceUp(k, kSourcePadButton | kSourcePadStick);
  // Were the stick state left at 1 with its bit cleared, a stick still pushed would see no change
  // and press nothing.
  g_platform.stick_x = g_platform.stick_y = 0;
}

void OpenController(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* gc = SDL_GameControllerOpen(device_index);
  if (!gc) return;
  // The added event carries a device index, the removed event an instance id; the map is keyed by
  // the latter so that CloseController can find its entry.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  auto it = g_platform.controllers.find(id);
  if (it != g_platform.controllers.end()) {
    SDL_GameControllerClose(gc);  // already open: drop the extra reference
    return;
  }
  g_platform.controllers[id] = gc;
}

void CloseController(SDL_JoystickID id) {
  auto it = g_platform.controllers.find(id);
  if (it != g_platform.controllers.end()) {
    if (it->second) SDL_GameControllerClose(it->second);
    g_platform.controllers.erase(it);
  }
  ReleasePad();
}

}  // namespace

void HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      if (g_platform.quit_handler) g_platform.quit_handler();
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode sym = ev.key.keysym.sym;
      bool toggle = sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) &&
                                        (ev.key.keysym.mod & KMOD_ALT));
      if (toggle) {
        // The key itself is not game input; key repeat does not toggle again.
        if (!ev.key.repeat && g_platform.fullscreen_handler) g_platform.fullscreen_handler();
        break;
      }
      if (ev.key.repeat) break;  // the system's key repeat is no press
      SourceDown(GameKeyOf(sym), kSourceKeyboard);
      break;
    }
    case SDL_KEYUP:
      // Alt is not looked at: a key pressed without it must be let go even if Alt is down by now.
      SourceUp(GameKeyOf(ev.key.keysym.sym), kSourceKeyboard);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) g_platform.focus_lost++;
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) OnWindowSizeChanged();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(ev.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(ev.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      SourceDown(GameKeyOfButton(ev.cbutton.button), kSourcePadButton);
      break;
    case SDL_CONTROLLERBUTTONUP:
      SourceUp(GameKeyOfButton(ev.cbutton.button), kSourcePadButton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        StickAxis(g_platform.stick_x, ev.caxis.value, KEY_LEFT, KEY_RIGHT);
      } else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's vertical axis grows downwards, so negative values mean up.
        StickAxis(g_platform.stick_y, ev.caxis.value, KEY_UP, KEY_DOWN);
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      OnRenderReset();
      break;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
      g_backend->audio.device_event(ev);
      break;
    default:
      break;
  }
}

void PumpEvents() { g_backend->input.pump(); }

void StartNewFrameInput() { g_platform.tapped.fill(false); }

// A key still physically down reads as not held afterwards, and its repeats are ignored, so it
// must be released and pressed again to count.
void ReleaseAllInput() {
  g_platform.press_count.fill(0);
  g_platform.down_sources.fill(0);
  g_platform.tapped.fill(false);
  g_platform.stick_x = g_platform.stick_y = 0;
}

void CloseControllers() {
  for (auto& [id, gc] : g_platform.controllers) {
    if (gc) SDL_GameControllerClose(gc);
  }
  g_platform.controllers.clear();
}

// Reading uses the count up: two presses since the last call give 2, and the next call gives 0.
int KeyPressed(int key) {
  g_backend->input.poll();
  if (!ValidKey(key)) return 0;
  int n = g_platform.press_count[key];
  g_platform.press_count[key] = 0;
  return n;
}

int KeyHeld(int key) {
  g_backend->input.poll();
  if (!ValidKey(key)) return 0;
  return (g_platform.down_sources[key] != 0 || g_platform.tapped[key]) ? 1 : 0;
}

void ClearInput() {
  // Pumping comes first so that events already waiting are wiped too, instead of turning up as
  // presses after the clear.
  PumpEvents();
  ReleaseAllInput();
}

void SetQuitHandler(void (*handler)()) { g_platform.quit_handler = handler; }
void SetFullscreenToggleHandler(void (*handler)()) { g_platform.fullscreen_handler = handler; }

int TakeFocusLost() {
  g_backend->input.poll();
  int n = g_platform.focus_lost;
  g_platform.focus_lost = 0;
  return n;
}
