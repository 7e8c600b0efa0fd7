#!/bin/sh
# Measures, under xvfb-run (Mesa's software OpenGL), the game as a player
# runs it:
#   1. frames_pacing: the intervals between presented frames over 60 s of
#      play, the time from a key's event to the present of the first frame
#      that reacts to it (100 presses), and the cost of a frame's own work
#      and of its present on the title menu, options, play and level complete;
#   2. the CPU the game itself uses while it idles on the title screen, read
#      from /proc/<pid>/stat over 10 s (the loop should sleep, never spin).
# Builds with the default preset in build/default, or in MEASURE_BUILD. The
# figures go to <build>/pacing-report.txt. Run it on an idle machine: other
# work on the cores shows up as late frames.
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD="${MEASURE_BUILD:-build/default}"
OUT="$ROOT/$BUILD/pacing-report.txt"
cmake --preset default -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j2 --target frames_pacing frostwick
START="$(mktemp -d)"
trap 'rm -rf "$START"' EXIT
cp -r res "$START/res"
rm -f "$START/res/bin/prefs.dat"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
XVFB="xvfb-run -a -s '-screen 0 1024x768x24'"

echo "== frame pacing, key latency, frame cost (about 2 minutes)" | tee "$OUT"
eval "$XVFB" "$ROOT/$BUILD/bench/frames_pacing" "$START" "$START/pacing.txt" >/dev/null 2>&1 || true
if [ -f "$START/pacing.txt" ]; then cat "$START/pacing.txt" | tee -a "$OUT"; else echo "frames_pacing gave no report" | tee -a "$OUT"; fi

echo "== idle CPU on the title screen" | tee -a "$OUT"
cat >"$START/idle.sh" <<'IDLE'
#!/bin/sh
# Runs the game, waits for the title screen (logos, loading, intro), then
# reads its CPU ticks 10 s apart.
cd "$1"
"$2" >/dev/null 2>&1 &
pid=$!
sleep 14
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep 10
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
threads=$(ls /proc/$pid/task | wc -l)
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "$t0 $t1 $hz $threads" | awk '{printf "idle on the title screen: %.1f %% of one core over 10 s (%d threads)\n", ($2 - $1) * 100.0 / $3 / 10.0, $4}'
IDLE
chmod +x "$START/idle.sh"
eval "$XVFB" "$START/idle.sh" "$START" "$ROOT/$BUILD/frostwick" | tee -a "$OUT"
echo "report: $OUT"
