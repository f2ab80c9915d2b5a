#!/usr/bin/env python3
"""check_includes.py on small source trees: what it refuses, and that it names the include."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).with_name("check_includes.py")

# Each case: files of a tree (path: text), then the lines the check prints
# about them; none: the tree keeps the seam.
CASES = [
    ("display below reader",
     {"display/cell.cpp": '#include "reader/view.h"\n', "reader/view.h": ""},
     ['display/cell.cpp: includes "reader/view.h": display/ stands below reader/']),
    ("display below app, through a header of its own",
     {"display/cell.cpp": '#include "display/cell.h"\n', "display/cell.h": '#include "app/app.h"\n',
      "app/app.h": ""},
     ['display/cell.h: includes "app/app.h": display/ stands below app/']),
    ("res below display",
     {"res/resource.cpp": '#include "display/sizes.h"\n', "display/sizes.h": ""},
     ['res/resource.cpp: includes "display/sizes.h": res/ stands below display/']),
    ("reader and app know each other, and both stand on display and res",
     {"reader/view.cpp": '#include "app/app.h"\n#include "display/cell.h"\n#include "res/resource.h"\n',
      "app/app.h": '#include "reader/view.h"\n', "reader/view.h": "", "display/cell.h": "",
      "res/resource.h": ""},
     []),
    ("a toolkit header reached through a header",
     {"display/cell.cpp": '#include "display/cell.h"\n', "display/cell.h": "#include <QImage>\n"},
     ["display/cell.cpp -> display/cell.h: includes <QImage>, a toolkit header",
      "display/cell.h: includes <QImage>, a toolkit header"]),
]


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as top:
                for path, text in files.items():
                    (Path(top) / path).parent.mkdir(parents=True, exist_ok=True)
                    (Path(top) / path).write_text(text)
                run = subprocess.run([sys.executable, str(CHECK), top], capture_output=True, text=True)
                if expected:
                    self.assertEqual(run.returncode, 1)
                    self.assertEqual(run.stdout.splitlines(), expected)
                else:
                    self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
