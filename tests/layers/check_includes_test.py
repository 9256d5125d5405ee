#!/usr/bin/env python3
"""The include check on small trees made for each case: what it reports, and what it lets by."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

TABLE = """# Layers

| folder | what it is | may include |
|---|---|---|
| `app/` | the program | `runtime/pictora.h` |
| `ladder/` (to come) | later | `board/` |
| `runtime/` | the runtime | `draw/`, `<windows.h>` |
| `draw/` | the drawing | `runtime/pictora.h`, `<windows.h>` |
| `win32/` | the subset | — |
| `win32/gdi/` | GDI | `win32/seam/` |
| `win32/include/` | headers | — |
| `win32/seam/` | seams | — |
"""

# Present in every case unless a case replaces a file: the tree as the table says it should be.
SOUND = {
    "app/main.cpp": '#include "pictora.h"\n#include <string.h>\n',
    "runtime/pictora.h": "#pragma once\n",
    "runtime/window.h": "#pragma once\n",
    "runtime/window.cpp": '#include <windows.h>\n#include "canvas.h"\n#include "window.h"\n',
    "draw/canvas.h": "#pragma once\n#include <windows.h>\n",
    "draw/primitives.cpp": '#include "canvas.h"\n#include "pictora.h"\n',
    "win32/include/windows.h": "#pragma once\n",
    "win32/seam/seam.h": "#pragma once\n",
    "win32/gdi/shapes.cpp": '#include "seam/seam.h"\n#include "../seam/seam.h"\n',
    # A build folder is no part of the tree, whatever it holds.
    "build-x/draw/generated.cpp": '#include "window.h"\n',
}


def faults_of(changes):
    with tempfile.TemporaryDirectory() as root:
        files = dict(SOUND)
        files.update(changes)
        for path, text in files.items():
            if text is None:
                continue
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(root, "ARCHITECTURE.md"), "w", encoding="utf-8") as f:
            f.write(TABLE)
        return check_includes.check(root, os.path.join(root, "ARCHITECTURE.md"))


class CheckIncludes(unittest.TestCase):
    def test_the_sound_tree_passes(self):
        self.assertEqual(faults_of({}), [])

    def test_faults(self):
        cases = [
            ("a header of the layer above",
             {"draw/primitives.cpp": '#include "canvas.h"\n#include "window.h"\n'},
             ["draw/primitives.cpp:2: includes runtime/window.h, which draw/ may not use"]),
            ("a header of the layer above by its path",
             {"draw/text.cpp": '#include "../runtime/window.h"\n'},
             ["draw/text.cpp:1: includes runtime/window.h, which draw/ may not use"]),
            ("the program reaching past pictora.h",
             {"app/screen.cpp": '#include "pictora.h"\n#include "canvas.h"\n'},
             ["app/screen.cpp:2: includes draw/canvas.h, which app/ may not use"]),
            ("a Win32 header where the row names none",
             {"app/main.cpp": "#include <windows.h>\n"},
             ["app/main.cpp:1: includes win32/include/windows.h, which app/ may not use"]),
            ("a stage reaching a stage its row leaves out",
             {"win32/seam/seam.h": '#pragma once\n#include "gdi/shapes.h"\n',
              "win32/gdi/shapes.h": "#pragma once\n"},
             ["win32/seam/seam.h:2: includes win32/gdi/shapes.h, which win32/seam/ may not use"]),
            ("a folder without a row",
             {"tools/driver.cpp": '#include "pictora.h"\n'},
             ["tools/driver.cpp: its folder has no row in the table"]),
            ("a row without its folder",
             {"app/main.cpp": None},
             ["app/: listed in the table, but there is no such folder"]),
            ("a name two folders answer to",
             {"draw/window.h": "#pragma once\n",
              "app/main.cpp": '#include "window.h"\n'},
             ["app/main.cpp:1: window.h could be any of draw/window.h, runtime/window.h"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                self.assertEqual(faults_of(changes), expected)

    def test_what_it_lets_by(self):
        cases = [
            ("the layer below", {"runtime/console.cpp": '#include "canvas.h"\n'}),
            ("a header of its own folder beside it, though another folder has one of that name",
             {"draw/window.h": "#pragma once\n",
              "draw/text.cpp": '#include "window.h"\n'}),
            ("headers of the system and of libraries", {"draw/text.cpp": "#include <gtk/gtk.h>\n"}),
            ("an include in a comment", {"draw/text.cpp": '// #include "window.h"\n'}),
        ]
        for name, changes in cases:
            with self.subTest(name):
                self.assertEqual(faults_of(changes), [])


if __name__ == "__main__":
    unittest.main()
