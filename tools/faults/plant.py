#!/usr/bin/env python3
"""plant.py - plants single-line faults in a scratch copy of the game and
reports which of them the test suite lets through.

Each fault is one row of a table in tools/faults/*.tsv (tab-separated):

    id    file    line    replacement    player_sees    verdict

`line` is a piece of one source line as it stands now; it must occur exactly
once in `file`. The fault replaces that piece with `replacement`. `verdict` is
empty for a fault the suite must catch, or "equivalent: why" for a change that
is shown to be harmless (the suite is then not expected to fail). Lines that
start with '#' and the header row are skipped. In `line` and `replacement`,
the two characters \\t stand for a tab and \\n is not allowed (one line only).

For every fault the tool copies the original file back, applies the fault,
rebuilds the scratch copy incrementally and runs ctest there; a fault that
fails to build is reported as such (it tells nothing about the suite). The
scratch copy is refreshed from the working tree (committed or not) at every
start, so the tool always plants into the code as it is now.

    tools/faults/plant.py                     every table, whole suite
    tools/faults/plant.py tools/faults/game.tsv --only ice-crack-ge
    tools/faults/plant.py --tests 'Play\\.' --only walk-left-frames
    tools/faults/plant.py --exclude Soak      all but the long soak (minutes a survivor)
    tools/faults/plant.py --check             only check that every row applies

It is a tool for developers, not a gate in CI: a full run takes a while.
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLE_DIR = ROOT / "tools" / "faults"
FIELDS = ["id", "file", "line", "replacement", "player_sees", "verdict"]


class Fault:
    def __init__(self, table, lineno, cells):
        self.table = table
        self.lineno = lineno
        cells = cells + [""] * (len(FIELDS) - len(cells))
        self.id, self.file, self.line, self.replacement, self.sees, self.verdict = (
            c.strip() if i in (0, 1, 4, 5) else c for i, c in enumerate(cells[: len(FIELDS)])
        )
        self.line = self.line.replace("\\t", "\t")
        self.replacement = self.replacement.replace("\\t", "\t")

    @property
    def equivalent(self):
        return self.verdict.lower().startswith("equivalent")

    def where(self):
        return f"{self.table.name}:{self.lineno}"


def read_tables(paths):
    faults = []
    problems = []
    for path in paths:
        for n, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not raw.strip() or raw.startswith("#"):
                continue
            cells = raw.split("\t")
            if cells[0].strip() == "id":
                continue
            if len(cells) < 5:
                problems.append(f"{path.name}:{n}: needs at least 5 tab-separated cells")
                continue
            faults.append(Fault(path, n, cells))
    seen = {}
    for f in faults:
        if f.id in seen:
            problems.append(f"{f.where()}: id '{f.id}' already used at {seen[f.id].where()}")
        seen[f.id] = f
    return faults, problems


def apply_fault(text, fault):
    """Returns the faulty text, or raises ValueError saying why it cannot apply."""
    count = text.count(fault.line)
    if not fault.line or "\n" in fault.line:
        raise ValueError("the line piece must be one non-empty line")
    if count == 0:
        raise ValueError("the line piece no longer occurs in the file (stale row)")
    if count > 1:
        raise ValueError(f"the line piece occurs {count} times; make it unique")
    if fault.replacement == fault.line:
        raise ValueError("the replacement is the line itself")
    return text.replace(fault.line, fault.replacement, 1)


def tracked_files():
    out = subprocess.run(
        ["git", "ls-files", "-co", "--exclude-standard", "-z"],
        cwd=ROOT, check=True, capture_output=True
    ).stdout.decode()
    return [p for p in out.split("\0") if p and not p.startswith("build/")]


def refresh_scratch(scratch):
    """Mirrors the working tree into scratch/src, copying only changed files so
    the incremental build there stays incremental."""
    src = scratch / "src"
    src.mkdir(parents=True, exist_ok=True)
    wanted = set()
    for rel in tracked_files():
        a = ROOT / rel
        if not a.is_file():
            continue
        wanted.add(rel)
        b = src / rel
        if b.is_file() and b.stat().st_size == a.stat().st_size and b.read_bytes() == a.read_bytes():
            continue
        b.parent.mkdir(parents=True, exist_ok=True)
        # A plain copy stamps the file with the time of copying: with the
        # source's older time kept, a file changed in the tree after the copy
        # was last built would look older than its object and stay unbuilt.
        shutil.copy(a, b)
    # Drop files that left the tree (keeps a deleted test from running on).
    for dirpath, _dirs, files in os.walk(src):
        for name in files:
            rel = os.path.relpath(os.path.join(dirpath, name), src)
            if rel not in wanted:
                os.remove(os.path.join(dirpath, name))
    return src


def run(cmd, cwd, log, timeout=None):
    with open(log, "ab") as out:
        out.write(("\n$ " + " ".join(cmd) + "\n").encode())
        out.flush()
        try:
            return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            out.write(b"\n(timed out)\n")
            return 124


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("tables", nargs="*", type=Path, help="fault tables (default: every tools/faults/*.tsv)")
    ap.add_argument("--only", nargs="+", default=[], help="fault ids to plant")
    ap.add_argument("--tests", default="", help="ctest -R regex (default: the whole suite)")
    ap.add_argument("--exclude", default="", help="ctest -E regex, e.g. 'Soak' while iterating")
    ap.add_argument("--last", default="Soak", help="tests run only after the rest passed (regex)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--scratch", type=Path, default=None, help="scratch folder (default under /tmp)")
    ap.add_argument("--check", action="store_true", help="only check that every row applies")
    ap.add_argument("--timeout", type=int, default=1800, help="seconds for one suite run")
    ap.add_argument("--no-baseline", action="store_true",
                    help="skip the run of the unchanged copy (only when it is known to pass)")
    args = ap.parse_args()

    tables = [t.resolve() for t in args.tables] or sorted(TABLE_DIR.glob("*.tsv"))
    faults, problems = read_tables(tables)
    if args.only:
        unknown = set(args.only) - {f.id for f in faults}
        if unknown:
            sys.exit("unknown fault ids: " + ", ".join(sorted(unknown)))
        faults = [f for f in faults if f.id in args.only]

    for f in faults:
        path = ROOT / f.file
        if not path.is_file():
            problems.append(f"{f.where()} {f.id}: no file {f.file}")
            continue
        try:
            apply_fault(path.read_text(encoding="utf-8"), f)
        except ValueError as e:
            problems.append(f"{f.where()} {f.id}: {e}")
    if problems:
        print("\n".join(problems))
        sys.exit(2)
    if args.check:
        print(f"{len(faults)} faults apply cleanly")
        return

    key = hashlib.sha1(" ".join(str(t) for t in tables).encode()).hexdigest()[:8]
    scratch = (args.scratch or Path(f"/tmp/frostwick-faults-{key}")).resolve()
    log = scratch / "plant.log"
    src = refresh_scratch(scratch)
    build = scratch / "build"
    log.write_text("")
    print(f"scratch copy: {scratch} (log: {log})", flush=True)
    if not (build / "CMakeCache.txt").exists():
        rc = run(["cmake", "-S", str(src), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                  "-DFROSTWICK_BENCH=OFF"], scratch, log)
        if rc != 0:
            sys.exit(f"configure failed, see {log}")
    print("building the unchanged copy ...", flush=True)
    if run(["cmake", "--build", str(build), f"-j{args.jobs}"], scratch, log) != 0:
        sys.exit(f"the unchanged copy does not build, see {log}")

    ctest = ["ctest", "--test-dir", str(build), f"-j{args.jobs}", "--stop-on-failure",
             "--timeout", "900", "-Q"]
    if args.tests:
        ctest += ["-R", args.tests]
    # The long soak runs only once everything else has passed: ctest waits for
    # running tests even after a failure, so starting it first would make every
    # caught fault cost the whole soak. A --tests run is a quick look and takes
    # just what it names.
    if args.tests or not args.last:
        passes = [ctest + (["-E", args.exclude] if args.exclude else [])]
    else:
        first = "|".join(e for e in (args.exclude, args.last) if e)
        last = ["ctest", "--test-dir", str(build), f"-j{args.jobs}", "--timeout", "900", "-Q",
                "-R", args.last] + (["-E", args.exclude] if args.exclude else [])
        passes = [ctest + ["-E", first], last]

    def run_suite():
        for cmd in passes:
            rc = run(cmd, scratch, log, timeout=args.timeout)
            if rc != 0:
                return rc
        return 0

    # The unchanged copy must pass first: ctest stops at the first failure, so a
    # test that already fails (someone's work in progress) would make every
    # fault look caught.
    if not args.no_baseline:
        print("running the suite on the unchanged copy ...", flush=True)
        if run(passes[0], scratch, log, timeout=args.timeout) != 0:
            failed = build / "Testing" / "Temporary" / "LastTestsFailed.log"
            names = failed.read_text().split() if failed.exists() else []
            sys.exit("the unchanged copy fails its own tests, so no fault can be judged:\n  "
                     + "\n  ".join(names) + f"\n(see {log}; leave them out with --exclude)")

    results = []
    for f in faults:
        target = src / f.file
        original = target.read_text(encoding="utf-8")
        started = time.time()
        target.write_text(apply_fault(original, f), encoding="utf-8")
        try:
            if run(["cmake", "--build", str(build), f"-j{args.jobs}"], scratch, log) != 0:
                outcome = "does not build"
            else:
                rc = run_suite()
                outcome = "caught" if rc != 0 else "SURVIVED"
        finally:
            target.write_text(original, encoding="utf-8")
            # Make sure the restored file is rebuilt even within one second.
            os.utime(target)
        if outcome == "SURVIVED" and f.equivalent:
            outcome = "survived (equivalent)"
        elif outcome == "caught" and f.equivalent:
            outcome = "caught (marked equivalent: check the row)"
        results.append((f, outcome))
        print(f"{outcome:>24}  {f.id:<28} {f.file}  ({time.time() - started:.0f} s)", flush=True)
    # Leave the copy built as it stands, so the next run starts warm.
    run(["cmake", "--build", str(build), f"-j{args.jobs}"], scratch, log)

    survivors = [f for f, o in results if o == "SURVIVED"]
    broken = [f for f, o in results if o == "does not build"]
    print(f"\n{len(results)} planted: {sum(o == 'caught' for _, o in results)} caught, "
          f"{len(survivors)} survived, {sum(o.startswith('survived (eq') for _, o in results)} "
          f"equivalent, {len(broken)} did not build")
    for f in survivors:
        print(f"  survivor {f.id}: {f.sees}")
    for f in broken:
        print(f"  not built {f.id} ({f.where()})")
    sys.exit(1 if survivors or broken else 0)


if __name__ == "__main__":
    main()
