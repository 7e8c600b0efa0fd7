#!/usr/bin/env python3
"""The layer check on a small tree of three layers (fixture/): the tree as it
stands passes; each planted fault makes the check fail and name the fault.

    check_layers_test.py <path to scripts/check-layers>
"""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

FIXTURE = Path(__file__).resolve().parent / "fixture"
SCRIPT = None  # set from the command line


def append(rel, text):
    def change(root):
        with open(root / rel, "a", encoding="utf-8") as f:
            f.write(text)
    return change


def replace(rel, old, new):
    def change(root):
        path = root / rel
        body = path.read_text(encoding="utf-8")
        assert old in body, (rel, old)
        path.write_text(body.replace(old, new), encoding="utf-8")
    return change


BACKENDS = append("layers.md", "\n## Each backend to itself\n\n- `base/one/`\n- `base/two/`\n")


def write(rel, text):
    def change(root):
        (root / rel).parent.mkdir(parents=True, exist_ok=True)
        (root / rel).write_text(text, encoding="utf-8")
    return change


class CheckLayers(unittest.TestCase):
    def run_check(self, *changes):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp) / "tree"
            shutil.copytree(FIXTURE, root)
            for change in changes:
                change(root)
            done = subprocess.run(
                [sys.executable, SCRIPT, "--table", root / "layers.md", "--src", root / "src"],
                capture_output=True, text=True, timeout=60)
            return done.returncode, done.stdout + done.stderr

    def test_the_tree_as_it_stands_passes(self):
        # Includes within a layer, downward, beside the file, in angle
        # brackets and inside a comment are all allowed.
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("7 files in 3 layers, 7 includes", out)

    def test_each_planted_fault_fails_and_is_named(self):
        cases = [
            ("upward include into the next layer",
             [append("src/base/util.cpp", '#include "mid/alpha.h"\n')],
             'src/base/util.cpp:4: includes "mid/alpha.h" of layer 2 middle from layer 1 base'),
            ("upward include within one folder: the table places by file",
             [append("src/mid/alpha.cpp", '#include "mid/late.h"\n')],
             'src/mid/alpha.cpp:8: includes "mid/late.h" of layer 3 top from layer 2 middle'),
            ("upward include written beside the file",
             [replace("src/mid/alpha.h", '#include "base/util.h"', '#include "late.h"')],
             'src/mid/alpha.h:2: includes "late.h" of layer 3 top'),
            ("a header the table does not place",
             [write("src/mid/beta.h", "#pragma once\n")],
             "src/mid/beta.h: not placed in any layer"),
            ("an included fragment the table does not place",
             [write("src/mid/rows.inc", "2, 3,\n"), append("src/mid/alpha.cpp", '#include "rows.inc"\n')],
             "src/mid/rows.inc: not placed in any layer"),
            ("a file two entries place",
             [replace("layers.md", "- `mid/late`", "- `mid/late`\n- `mid/`")],
             "src/mid/alpha.cpp: placed more than once"),
            ("an entry that places nothing",
             [replace("layers.md", "- `mid/alpha`", "- `mid/alpha`\n- `mid/gone`")],
             "entry `mid/gone` (middle) places no file of src/"),
            ("an include of a file that is not there",
             [append("src/top/main.cpp", '#include "top/missing.h"\n')],
             'src/top/main.cpp:4: includes "top/missing.h", which is no file of src/'),
            ("a kept header included from another folder, even from a layer above it",
             [append("src/top/main.cpp", '#include "base/hidden.h"\n')],
             'src/top/main.cpp:4: includes "base/hidden.h", which is kept from the game'),
            ("a kept entry that names no file",
             [replace("layers.md", "- `base/hidden.h`", "- `base/gone.h`")],
             "kept entry `base/gone.h` names no file of src/"),
            ("a backend's folder including another backend's file",
             [BACKENDS, write("src/base/one/a.h", "#pragma once\n"),
              write("src/base/two/b.cpp", '#include "base/util.h"\n#include "base/one/a.h"\n')],
             'src/base/two/b.cpp:2: includes "base/one/a.h" of the backend folder base/one/'),
            ("shared code including a backend's file",
             [BACKENDS, write("src/base/one/a.h", "#pragma once\n"),
              write("src/base/two/b.cpp", "\n"),
              append("src/base/util.cpp", '#include "base/one/a.h"\n')],
             'src/base/util.cpp:4: includes "base/one/a.h" of the backend folder base/one/'),
            ("layers numbered out of order",
             [replace("layers.md", "## 3. top", "## 4. top")],
             "layers must be numbered 1, 2, 3"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                code, out = self.run_check(*changes)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_backend_including_its_own_files_and_the_shared_code_passes(self):
        code, out = self.run_check(
            BACKENDS, write("src/base/one/a.h", '#include "base/util.h"\n'),
            write("src/base/one/deep/c.cpp", '#include "base/one/a.h"\n'),
            write("src/base/two/b.cpp", '#include "base/util.h"\n'))
        self.assertEqual(code, 0, out)

    def test_a_downward_include_added_still_passes(self):
        code, out = self.run_check(append("src/top/main.cpp", '#include "mid/alpha.h"\n'))
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main(verbosity=2)
