#!/usr/bin/env python3
"""tools/ci/checkIncludes on small trees with includes planted in them, and on a copy of this
tree with one wrong include added."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
CHECK = os.path.join(REPO, 'tools', 'ci', 'checkIncludes')

TABLE = '''layer low  src/low
layer high src/high low
'''
CLEAN = {
    'src/low/a.h': '#pragma once\n',
    'src/low/a.cpp': '#include "low/a.h"\n#include "a.h"\n#include <vector>\n',
    'src/high/b.h': '#pragma once\n#include "low/a.h"\n',
}


def run(root):
    done = subprocess.run([sys.executable, CHECK, '--root', root], capture_output=True, text=True)
    return done.returncode, done.stderr


def tree(files, table=TABLE):
    root = tempfile.mkdtemp(prefix='kwIncludes')
    for path, text in dict(CLEAN, **files).items():
        if text is None:
            continue
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), 'w') as f:
            f.write(text)
    os.makedirs(os.path.join(root, 'cmake'), exist_ok=True)
    with open(os.path.join(root, 'cmake', 'layers.txt'), 'w') as f:
        f.write(table)
    return root


class checkIncludesTest(unittest.TestCase):
    def expect(self, files, status, message, table=TABLE):
        root = tree(files, table)
        try:
            code, err = run(root)
        finally:
            shutil.rmtree(root)
        self.assertEqual(code, status, err)
        self.assertIn(message, err)

    def test_cases(self):
        upward = TABLE + 'upward low high src/low/a.cpp high/b.h\n'
        cases = [
            ('a clean tree passes', {}, 0, '', TABLE),
            ('an include up the layers fails naming file, line and layers',
             {'src/low/a.cpp': '#include "low/a.h"\n#  include "high/b.h"\n'}, 1,
             'src/low/a.cpp:2: #include "high/b.h": layer low may not include layer high', TABLE),
            ('a relative path up the layers fails too', {'src/low/a.h': '#include "../high/b.h"\n'}, 1,
             'src/low/a.h:1: #include "../high/b.h": layer low may not include layer high', TABLE),
            ('an accepted upward include passes', {'src/low/a.cpp': '#include "high/b.h"\n'}, 0, '', upward),
            ('an accepted upward include that is gone fails', {}, 1,
             'cmake/layers.txt:3: src/low/a.cpp no longer includes "high/b.h" upward: delete this line', upward),
            ('an upward line naming the wrong layers fails', {'src/low/a.cpp': '#include "high/b.h"\n'}, 1,
             'runs from low to high, not high to low', TABLE + 'upward high low src/low/a.cpp high/b.h\n'),
            ('a file in no layer fails', {'src/other/c.cpp': '\n'}, 1, 'src/other/c.cpp: in no layer', TABLE),
            ('layers using each other fail', {}, 2, 'in a circle: low -> high -> low',
             'layer low src/low high\nlayer high src/high low\n'),
            ('a layer using an unknown one fails', {}, 2, 'layer high uses middle, which is not a layer',
             'layer low src/low\nlayer high src/high middle\n'),
        ]
        for name, files, status, message, table in cases:
            with self.subTest(name):
                self.expect(files, status, message, table)

    def test_this_tree_fails_on_a_planted_include(self):
        root = tempfile.mkdtemp(prefix='kwIncludes')
        try:
            for folder in ('src', 'cmake', 'tools'):
                shutil.copytree(os.path.join(REPO, folder), os.path.join(root, folder),
                                ignore=shutil.ignore_patterns('*.sprites', '*.score', '*.sfx', '*.txt', '*.py')
                                if folder != 'cmake' else None)
            self.assertEqual(run(root)[0], 0, 'the tree itself must pass first')
            with open(os.path.join(root, 'src', 'model', 'planted.cpp'), 'w') as f:
                f.write('#include "model/solver.h"\n#include "levelplay/game.h"\n')
            code, err = run(root)
            self.assertEqual(code, 1, err)
            self.assertIn('src/model/planted.cpp:2: #include "levelplay/game.h": '
                          'layer model may not include layer levelplay', err)
        finally:
            shutil.rmtree(root)


if __name__ == '__main__':
    unittest.main()
