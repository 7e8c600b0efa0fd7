#!/bin/sh
# clean_quit.sh <game> <res folder>: the sanitizer build of the game, on a
# real (private, virtual) X display, is asked to quit the way the desktop
# asks (SIGTERM, which SDL turns into a quit request) once its title screen
# is up. A clean quit must end with exit code 0 and no leak report: the
# leaks of system libraries are suppressed inside the game itself, so no
# LSAN_OPTIONS are given here, as a player's script would give none.
# Run under xvfb-run (tests/hardening/tests.cmake).
set -eu
GAME="$1"
RES="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The data folder as the game finds it; bin is copied, the game writes there.
mkdir -p "$WORK/start/res"
for d in "$RES"/*; do
  name="$(basename "$d")"
  if [ "$name" = bin ]; then cp -r "$d" "$WORK/start/res/bin"; else ln -s "$d" "$WORK/start/res/$name"; fi
done
unset SDL_VIDEODRIVER LSAN_OPTIONS
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1
export FROSTWICK_STATE_FILE="$WORK/state"
cd "$WORK/start"
"$GAME" >"$WORK/out" 2>"$WORK/err" &
pid=$!
# Up to two minutes for the logos and the loading under the sanitizers.
tries=0
until grep -q '^title ' "$WORK/state" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 1200 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "clean_quit: the title screen never came up"
    cat "$WORK/err"
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 0.1
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ] || grep -q 'Sanitizer' "$WORK/err"; then
  echo "clean_quit: exit code $status after a quit request"
  cat "$WORK/err"
  exit 1
fi
echo "clean_quit: exit code 0, no sanitizer report"
