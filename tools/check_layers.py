#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that includes only point down the library folders under src/.

The build already refuses most wrong includes (each library has its own include
root), but a folder could still reach a header of a library it happens to link.
This check states the intended order once: a folder may include its own headers
and those of the folders listed for it, the Qt-free folders include no Qt header,
and the headers generated in the build tree are included only where they belong.
"""
import pathlib
import re
import sys

ALLOWED = {
    'core': set(),
    'draw': {'core'},
    'script': {'core'},
    'lesson': {'core', 'draw', 'script'},
    'movie': {'core', 'draw', 'script', 'lesson'},
    'raster': {'core', 'draw'},
    'widgets': {'core'},
    'output': set(),
    'render': {'core', 'draw', 'lesson', 'movie', 'raster', 'output'},
    'window': {'core', 'draw', 'script', 'lesson', 'movie', 'widgets', 'output', 'render'},
    'app': {'core', 'draw', 'script', 'lesson', 'movie', 'widgets', 'output', 'render', 'window'},
    'web': {'core', 'draw', 'script', 'lesson', 'raster'},
}
QT_FREE = {'core', 'draw', 'script', 'lesson', 'movie', 'raster', 'web'}
# Headers generated in the build tree, and the folders that may include them.
GENERATED = {'ui_tfinter.h': {'window'}, 'zykloide_version.h': {'app'}}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r'^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z]+\.h$)')

root = pathlib.Path(__file__).resolve().parent.parent / 'src'
problems = []
for folder, allowed in ALLOWED.items():
    for path in sorted((root / folder).rglob('*')):
        if path.suffix not in ('.h', '.cpp'):
            continue
        for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            where = f'{path.relative_to(root.parent)}:{number}'
            header = m.group(2)
            if folder in QT_FREE and QT_HEADER.match(header):
                problems.append(f'{where}: Qt header <{header}> in a Qt-free library')
            if m.group(1) != '"':
                continue
            if header in GENERATED:
                if folder not in GENERATED[header]:
                    problems.append(f'{where}: "{header}" is for {", ".join(GENERATED[header])}/')
                continue
            top = header.split('/')[0]
            if '/' not in header or top not in ALLOWED:
                problems.append(f'{where}: include "{header}" names no library folder')
            elif top != folder and top not in allowed:
                problems.append(f'{where}: {folder}/ may not include "{header}"')

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
