#!/bin/sh
# The Windows smoke test: builds and packs the Windows zip, unpacks it into a
# folder with a non-ASCII name and plays it under Wine on a virtual X display.
# Each step waits for the state the game reports (FROSTWICK_STATE_FILE), never
# for a fixed time: the title, the options (one volume lowered and saved),
# a level entered and left through the pause menu, quitting from the menu
# with exit code 0; then a second start that must read the saved volume back
# (saving again keeps it) and ends with Alt+F4, exit code 0 again.
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
WINE=/usr/lib/wine/wine64

# --- the play-through, run on the virtual display --------------------------
if [ "${1:-}" = "--play" ]; then
  GAME_DIR="$2"
  WORK="$3"
  STATE="$WORK/state.txt"
  # Wine's drive Z: is the Unix root.
  export FROSTWICK_STATE_FILE="Z:$STATE"
  PREFS="$GAME_DIR/res/bin/prefs.dat"
  PID=""
  runs=0
  log=/dev/null

  fail() {
    echo "ci-windows: FAILED: $*" >&2
    echo "--- states the game reported:" >&2
    cat "$STATE" >&2 || true
    echo "--- the game's output:" >&2
    grep -v '^ALSA lib' "$log" | tail -n 20 >&2 || true
    import -window root "$WORK/failure.png" 2>/dev/null && echo "screen: $WORK/failure.png" >&2
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    exit 1
  }
  lines() { wc -l <"$STATE"; }
  # Waits until a line after the first $2 lines of the state file matches
  # the pattern $1 (whole line), for at most $3 seconds; the game must not end
  # meanwhile. A generous limit: a cold Wine on a loaded machine is slow.
  wait_state() {
    deadline=$(($(date +%s) + ${3:-120}))
    while ! tail -n +"$(($2 + 1))" "$STATE" | grep -Eqx "$1"; do
      kill -0 "$PID" 2>/dev/null || fail "the game ended while waiting for '$1'"
      [ "$(date +%s)" -lt "$deadline" ] || fail "no '$1' within ${3:-120} s"
      sleep 0.2
    done
  }
  # Presses a key once the game shows the state it is waiting in, then waits
  # for the state the key leads to. The pause lets the menus' 100 ms repeat
  # gate, counted from the last move, pass.
  press() {
    n=$(lines)
    sleep 0.3
    wid="$(xdotool search --name '^Frostwick' 2>/dev/null | head -n 1)"
    [ -n "$wid" ] && xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key "$1"
    [ -z "${2:-}" ] || wait_state "$2" "$n"
  }
  start_game() {
    : >"$STATE"
    runs=$((runs + 1))
    log="$WORK/game$runs.log"
    (cd "$GAME_DIR" && exec "$WINE" frostwick.exe) >"$log" 2>&1 &
    PID=$!
    wait_state "title menu 0" 0 300
  }
  finish_game() {
    deadline=$(($(date +%s) + 60))
    while kill -0 "$PID" 2>/dev/null; do
      [ "$(date +%s)" -lt "$deadline" ] || fail "the game did not end within 60 s of $1"
      sleep 0.2
    done
    rc=0
    wait "$PID" || rc=$?
    PID=""
    [ "$rc" -eq 0 ] || fail "the game ended with exit code $rc after $1"
  }
  music_volume() { od -An -tf4 -N4 "$PREFS" | tr -d ' '; }

  echo "ci-windows: first start" >&2
  [ ! -e "$PREFS" ] || fail "the zip holds a prefs.dat"
  start_game
  # Pictures of the title and of the level, kept beside the logs for a look.
  import -window root "$WORK/title.png" 2>/dev/null || true
  press Up "title menu 6"
  press Up "title menu 5"
  press Up "title menu 4"
  press Return "title options 1"
  press Left
  press Escape "title menu 4"
  [ -f "$PREFS" ] || fail "leaving the options saved no $PREFS"
  [ "$(wc -c <"$PREFS")" -eq 14 ] || fail "prefs.dat is not 14 bytes"
  vol="$(music_volume)"
  case "$vol" in 0.4*|0.399*) ;; *) fail "the music volume saved is $vol, not 0.4" ;; esac
  press Down "title menu 5"
  press Down "title menu 6"
  press Down "title menu 0"
  press Return "title difficulty [12]"
  press Return "play level 1 state 1"
  import -window root "$WORK/level.png" 2>/dev/null || true
  press Escape "play level 1 state 2 pause 1"
  press Up "play level 1 state 2 pause 3"
  # Leaving plays the title's intro again before its menu takes keys.
  press Return "title menu 0"
  press Up "title menu 6"
  press Return
  finish_game "Quit in the main menu"

  echo "ci-windows: second start" >&2
  start_game
  press Up "title menu 6"
  press Up "title menu 5"
  press Up "title menu 4"
  press Return "title options 1"
  # Leaving the options saves again what the start read: the lowered volume.
  press Escape "title menu 4"
  vol="$(music_volume)"
  case "$vol" in 0.4*|0.399*) ;; *) fail "the second start read back $vol, not 0.4" ;; esac
  press alt+F4
  finish_game "Alt+F4"
  echo "ci-windows: passed" >&2
  exit 0
fi
./scripts/win-deps.sh >/dev/null
# One build folder for the zip and the suites that run on Windows too.
ZIP="$(./scripts/package-windows.sh build/windows -DFROSTWICK_TESTS=ON | tail -n 1)"
cmake --build build/windows -j"$(nproc)"

# The same sources give the same zip: the exe is linked without a time
# stamp, and packing it again, a second later and in another time zone,
# changes no byte.
pe="$(od -An -tu4 -j60 -N4 build/windows/frostwick.exe | tr -d ' ')"
[ "$(od -An -tu4 -j$((pe + 8)) -N4 build/windows/frostwick.exe | tr -d ' ')" -eq 0 ] ||
  { echo "ci-windows: FAILED: the linked exe carries a time stamp" >&2; exit 1; }
first="$(sha256sum <"$ZIP")"
sleep 1
[ "$(TZ=Asia/Tokyo ./scripts/package-windows.sh build/windows -DFROSTWICK_TESTS=ON | tail -n 1)" = "$ZIP" ]
[ "$(sha256sum <"$ZIP")" = "$first" ] ||
  { echo "ci-windows: FAILED: packing the same build again gave another zip" >&2; exit 1; }
if unzip -l "$ZIP" | grep -q 'Frostwick/res/inc/'; then
  echo "ci-windows: FAILED: the zip carries res/inc" >&2
  exit 1
fi

WORK="$ROOT/build/windows/ci"
rm -rf "$WORK"
GAME_DIR="$WORK/Frøstwick ❄ テスト"
mkdir -p "$GAME_DIR"
unzip -q "$ZIP" -d "$GAME_DIR"
GAME_DIR="$GAME_DIR/Frostwick"

export WINEPREFIX="$WORK/wineprefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: the game needs neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
echo "ci-windows: preparing a Wine prefix" >&2
"$WINE" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w

xvfb-run -a -s "-screen 0 1024x768x24" sh "$ROOT/scripts/ci-windows.sh" --play "$GAME_DIR" "$WORK"

echo "ci-windows: the ported suites under Wine" >&2
# The suites draw on SDL's dummy video driver and need no display.
ctest --test-dir build/windows -j"$(nproc)" --output-on-failure
/usr/lib/wine/wineserver -k 2>/dev/null || true
