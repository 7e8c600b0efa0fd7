#!/bin/sh
# Plants each fault of tools/faults/web/page.tsv in a scratch copy of the
# tree (committed or not), builds the web page there and runs the browser
# test on it; a fault the test does not fail on is a survivor.
#   tools/faults/web/plant.sh [ID...]       (default: every row)
# FROSTWICK_FAULT_SCRATCH names the scratch folder (default
# /tmp/frostwick-faults-web); FROSTWICK_FAULT_JOBS faults run side by side
# (default 2). Needs scripts/web-deps.sh to have run. Exit code 1 when any
# fault survived or did not apply.
set -eu
cd "$(dirname "$0")/../../.."
ROOT="$(pwd)"
SCRATCH="${FROSTWICK_FAULT_SCRATCH:-/tmp/frostwick-faults-web}"
JOBS="${FROSTWICK_FAULT_JOBS:-2}"
TABLE="$ROOT/tools/faults/web/page.tsv"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$SCRATCH"

plant() {
  id="$1"
  dir="$SCRATCH/$id"
  log="$SCRATCH/$id.log"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$ROOT" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$dir"
  # The row's piece ("\n" in it stands for a line break) must occur once.
  if ! python3 - "$TABLE" "$id" "$dir" <<'PY'
import sys
table, fid, root = sys.argv[1:]
for line in open(table, encoding="utf-8"):
    if not line.strip() or line.startswith("#"):
        continue
    f = line.rstrip("\n").split("\t")
    if f[0] != fid:
        continue
    path = f"{root}/{f[1]}"
    piece, repl = f[2].replace("\\n", "\n"), f[3].replace("\\n", "\n")
    text = open(path, encoding="utf-8").read()
    if text.count(piece) != 1:
        sys.exit(f"{fid}: the piece occurs {text.count(piece)} times in {f[1]}")
    open(path, "w", encoding="utf-8").write(text.replace(piece, repl))
    sys.exit(0)
sys.exit(f"{fid}: no such row")
PY
  then
    echo "$id: DID NOT APPLY"
    return 1
  fi
  if ! (cd "$dir" && cmake --preset web --fresh && cmake --build --preset web -j2) >"$log" 2>&1; then
    echo "$id: caught (the build fails)"
    return 0
  fi
  if node "$dir/tests/web/browser_test.mjs" "$dir/build/web" >>"$log" 2>&1; then
    echo "$id: SURVIVED"
    return 1
  fi
  echo "$id: caught ($(grep -m1 '^FAIL' "$log" | cut -c1-150))"
}

ids="$*"
[ -n "$ids" ] || ids="$(awk -F'\t' 'NF >= 4 && $1 !~ /^#/ && $1 != "id" { print $1 }' "$TABLE")"
status=0
running=0
for id in $ids; do
  (plant "$id" >"$SCRATCH/$id.result" 2>&1 || true) &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
done
wait
for id in $ids; do
  cat "$SCRATCH/$id.result"
  grep -q ': caught' "$SCRATCH/$id.result" || status=1
done
exit "$status"
