#!/bin/sh
# Runs every fuzz target for the given number of seconds, two at a time.
#   scripts/fuzz.sh <seconds> [target ...]
# The targets and their dictionaries are those of fuzz/targets.def, built by
# the fuzz preset (FUZZ_BUILD, default build/fuzz). Each starts from its seeds in fuzz/corpus/<target> plus the
# inputs kept in tests/hardening/crashers/<target>; what it learns goes to a
# scratch corpus in the build folder, never into the committed seeds. Any
# input that crashes, hangs, leaks or runs out of memory is copied into
# tests/hardening/crashers/<target>/ (commit it: ctest replays it) and makes
# the script fail.
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
SECONDS_EACH="${1:?usage: scripts/fuzz.sh <seconds> [target ...]}"
shift
BUILD="${FUZZ_BUILD:-build/fuzz}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
# "name dictionary" for each line FUZZ_TARGET(name, entry, "dictionary").
LIST="$(sed -n 's/^FUZZ_TARGET(\([a-z_0-9]*\), *[A-Za-z0-9_]*, *"\([^"]*\)").*/\1 \2/p' "$ROOT/fuzz/targets.def")"
[ -n "$LIST" ] || { echo "fuzz: fuzz/targets.def lists no target"; exit 1; }
ALL="$(echo "$LIST" | cut -d' ' -f1 | tr '\n' ' ')"
TARGETS="${*:-$ALL}"
for t in $TARGETS; do
  case " $ALL " in *" $t "*) ;; *) echo "fuzz: $t is not in fuzz/targets.def"; exit 1 ;; esac
done
WORK="$BUILD/fuzz-work"
# A fixed seed makes a run repeatable: the same seed explores the same inputs
# in the same order, so a clean run of N seconds here means the first N
# seconds of any later run with that seed are clean too. FUZZ_SEED=0 lets
# libFuzzer pick a new seed for exploratory runs.
SEED="${FUZZ_SEED:-20261218}"
mkdir -p "$WORK"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tests/hardening/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

dict_for() {
  d="$(echo "$LIST" | awk -v t="$1" '$1 == t { print $2 }')"
  if [ -n "$d" ]; then echo "-dict=$ROOT/fuzz/$d"; fi
}

run_one() {
  t="$1"
  exe="$BUILD/fuzz/$t"
  [ -x "$exe" ] || { echo "$t: not built ($exe)"; return 1; }
  learned="$WORK/$t/corpus"
  artifacts="$WORK/$t/artifacts"
  kept="$ROOT/tests/hardening/crashers/$t"
  rm -rf "$artifacts"
  mkdir -p "$learned" "$artifacts" "$kept"
  # shellcheck disable=SC2046
  "$exe" -max_total_time="$SECONDS_EACH" -seed="$SEED" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/" $(dict_for "$t") \
    "$learned" "$ROOT/fuzz/corpus/$t" "$kept" >"$WORK/$t/log.txt" 2>&1 || true
  found=0
  for a in "$artifacts"/*; do
    [ -f "$a" ] || continue
    cp "$a" "$kept/"
    found=$((found + 1))
  done
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$WORK/$t/log.txt" | tail -n 1)"
  cov="$(grep -o 'cov: [0-9]*' "$WORK/$t/log.txt" | tail -n 1)"
  if [ "$found" -gt 0 ]; then
    echo "$t: FOUND $found input(s), kept in tests/hardening/crashers/$t (log: $WORK/$t/log.txt)"
    grep -m 3 -E 'ERROR|fault|SUMMARY|runtime error' "$WORK/$t/log.txt" | sed 's/^/    /' || true
    return 1
  fi
  if [ -z "$runs" ]; then
    echo "$t: did not finish its run (log: $WORK/$t/log.txt)"
    tail -n 5 "$WORK/$t/log.txt" | sed 's/^/    /'
    return 1
  fi
  echo "$t: clean after ${SECONDS_EACH}s, $runs inputs, $cov"
}

status=0
set -- $TARGETS
while [ $# -gt 0 ]; do
  first="$1"
  shift
  if [ $# -gt 0 ]; then
    second="$1"
    shift
    run_one "$first" >"$WORK/$first.result" 2>&1 &
    pid=$!
    run_one "$second" >"$WORK/$second.result" 2>&1 || status=1
    wait "$pid" || status=1
    cat "$WORK/$first.result" "$WORK/$second.result"
  else
    run_one "$first" || status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: some targets found problems"
else
  echo "fuzz: every target ran clean"
fi
exit "$status"
