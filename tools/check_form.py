#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks src/window/tfinter.ui against the window's control table.

Every control must exist with its class, parent, geometry, visibility and
fixed caption; the lesson script must be the 51 items of ListBox1, and uic
must keep the blank-only items (Designer and uic drop plain white-space text,
so they are stored as character references). Run from the project root:
    python3 tools/check_form.py [path/to/uic]
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

P, TB, SB, SE, L = 'zyk::AlignedPanel', 'zyk::TrackBar', 'zyk::SpinButton', 'zyk::SpinEdit', 'QLabel'

# name: (class, parent, left, top, width, height)
EXPECTED = {
    'P5': (P, 'FInter', 0, 0, 1001, 694), 'P7': (P, 'P5', 0, 0, 1001, 694),
    'P14': (P, 'P7', 0, 0, 1001, 27), 'P11': (P, 'P7', 0, 692, 1001, 2),
    'P17': (P, 'P7', 826, 27, 175, 665), 'P12': (P, 'P7', 0, 27, 826, 665),
    'PaintBox1': ('zyk::PaintBox', 'P12', 0, 0, 826, 665),
    'S14': ('QToolButton', 'P14', 1001, 2, 24, 24),
    'ListBox1': ('QListWidget', 'P14', 672, 8, 121, 97),
    'P22': (P, 'P17', 0, 0, 175, 8), 'P23': (P, 'P17', 0, 8, 175, 48),
    'P24': (P, 'P17', 0, 56, 175, 48), 'P21': (P, 'P17', 0, 104, 175, 48),
    'P20': (P, 'P17', 0, 152, 175, 201), 'P25': (P, 'P17', 0, 353, 175, 41),
    'P15': (P, 'P17', 0, 394, 175, 26), 'P27': (P, 'P17', 0, 420, 175, 31),
    'P28': (P, 'P17', 0, 451, 175, 80), 'P13': (P, 'P17', 0, 531, 175, 39),
    'P19': (P, 'P17', 0, 570, 175, 63), 'P29': (P, 'P17', 0, 633, 175, 20),
    'P30': (P, 'P17', 0, 653, 175, 12),
    'L4': (L, 'P25', 12, 8, 4, 14), 'L5': (L, 'P25', 12, 32, 4, 14),
    'L19': (L, 'P25', 12, 56, 4, 14), 'L13': (L, 'P25', 12, 80, 4, 14),
    'E1': ('QLineEdit', 'P25', 48, 5, 116, 22), 'E2': ('QLineEdit', 'P25', 64, 29, 100, 22),
    'E3': ('QLineEdit', 'P25', 64, 53, 100, 22), 'E4': ('QLineEdit', 'P25', 122, 77, 42, 22),
    'Rx1': (SE, 'P28', 24, 8, 40, 19), 'rx2': (SE, 'P28', 104, 8, 40, 19),
    'L6': (L, 'P28', 8, 32, 155, 13), 'D2': ('QPushButton', 'P28', 34, 50, 105, 25),
    'P32': (P, 'P29', 0, 0, 8, 20), 'P31': (P, 'P29', 167, 0, 8, 20),
    'P16': (P, 'P30', 0, 0, 175, 24), 'P10': (P, 'P30', 0, 24, 7, 0),
    'P30Right': (P, 'P30', 167, 24, 8, 0), 'M2': ('QPlainTextEdit', 'P30', 7, 24, 160, 0),
}
ROWS = [('P23', 'L2', 'L7', 'TB1', 's13', 0), ('P24', 'L3', 'L8', 'TB2', 's15', 0),
        ('P21', 'L9', 'L10', 'TB3', 'Rx3', 0), ('P20', 'L11', 'L12', 'TB4', 'Rx4', 0),
        ('P20', 'L14', 'L15', 'TB6', 'Rx5', 48), ('P20', 'L17', 'L18', 'TB7', 'Rx6', 96),
        ('P20', 'tb8x', 'tb8y', 'TB8', 'Rx8', 144)]
for panel, cap, val, slider, spin, dy in ROWS:
    EXPECTED[cap] = (L, panel, 16, 2 + dy, 4, 14)
    EXPECTED[val] = (L, panel, 112, 2 + dy, 4, 14)
    EXPECTED[slider] = (TB, panel, 12, 16 + dy, 128, 30)
    EXPECTED[spin] = (SB, panel, 140, 18 + dy, 20, 20)
for i, (name, top, width) in enumerate([('r1', 8, 150), ('R2', 24, 150), ('R3', 40, 150),
                                        ('R4', 56, 150), ('R5', 72, 150), ('R6', 88, 150),
                                        ('r7', 104, 130)]):
    EXPECTED[name] = ('QRadioButton', 'P13', 12, top, width, 17)
for name, top, width in [('CB1', 1, 153), ('CB2', 20, 153), ('CB3', 39, 153),
                         ('CB4', 58, 161), ('CB5', 77, 161), ('CB6', 96, 153)]:
    EXPECTED[name] = ('QCheckBox', 'P19', 16, top, width, 17)

HIDDEN = {'P15', 'P13', 'ListBox1'}
CAPTIONS = {'L6': 'Verzögerung    Schrittweite', 'D2': 'Simulation', 'r7': 'kepler-galileisch',
            'L19': '.', 'L13': '.', 'P16': 'Beschreibung'}
# Lines of the lesson script whose exact text is easy to lose.
SCRIPT_SPOTS = {0: '[', 2: '[37', 15: 'Außenkreis', 28: 'Kurvenlänge', 39: ' ', 40: ' ',
                45: '[', 47: '  ',
                49: 'Anzahl der vollständigen Kurvenzüge am Rollbalken "Kurvenlänge" einstellen.',
                50: '[#]'}

errors = []


def check(cond, msg):
    if not cond:
        errors.append(msg)


def prop(widget, name):
    for p in widget.findall('property'):
        if p.get('name') == name:
            return p
    return None


def text_of(widget, name):
    p = prop(widget, name)
    s = p.find('string') if p is not None else None
    return (s.text or '') if s is not None else ''


root = ET.parse('src/window/tfinter.ui').getroot()
top = root.find('widget')
check(root.findtext('class') == 'TFInter', 'form class is not TFInter')
check(top.get('name') == 'FInter' and top.get('class') == 'QWidget', 'top-level is not QWidget FInter')
check(text_of(top, 'windowTitle') == 'Zirkolan: Epi- und Hypozykloide', 'window title')

found = {}
parents = {top: None}
for parent in top.iter('widget'):
    for child in parent.findall('widget'):
        found[child.get('name')] = (child, parent.get('name'))

for name, (cls, parent, x, y, w, h) in EXPECTED.items():
    if name not in found:
        check(False, f'{name} missing')
        continue
    el, actual_parent = found[name]
    check(el.get('class') == cls, f'{name}: class {el.get("class")}, expected {cls}')
    check(actual_parent == parent, f'{name}: parent {actual_parent}, expected {parent}')
    rect = prop(el, 'geometry').find('rect')
    geo = tuple(int(rect.findtext(k)) for k in ('x', 'y', 'width', 'height'))
    check(geo == (x, y, w, h), f'{name}: geometry {geo}, expected {(x, y, w, h)}')
    vis = prop(el, 'visible')
    hidden = vis is not None and vis.findtext('bool') == 'false'
    check(hidden == (name in HIDDEN), f'{name}: hidden is {hidden}')
    caption_prop = 'caption' if cls == P else 'text'
    check(text_of(el, caption_prop) == CAPTIONS.get(name, ''), f'{name}: caption {text_of(el, caption_prop)!r}')
    check(prop(el, 'fontPixelSize') is not None, f'{name}: no fontPixelSize')
    if cls == P:
        check(prop(el, 'panelAlign') is not None and prop(el, 'panelColor') is not None,
              f'{name}: panelAlign or panelColor missing')
check(set(found) == set(EXPECTED), f'unexpected widgets: {sorted(set(found) - set(EXPECTED))}')

items = [i.find("property/string") for i in found['ListBox1'][0].findall('item')]
items = [(s.text or '') for s in items]
check(len(items) == 51, f'ListBox1 holds {len(items)} items, expected 51')
for n, expected in SCRIPT_SPOTS.items():
    check(n < len(items) and items[n] == expected, f'script line {n}: {items[n] if n < len(items) else None!r}')

uic = sys.argv[1] if len(sys.argv) > 1 else '/usr/lib/qt6/libexec/uic'
generated = subprocess.run([uic, 'src/window/tfinter.ui'], capture_output=True, text=True)
check(generated.returncode == 0, 'uic failed: ' + generated.stderr)
code = generated.stdout
check(code.count('setText(QString::fromUtf8(" "));') == 2, 'uic lost the one-blank script lines')
check('setText(QString::fromUtf8("  "));' in code, 'uic lost the two-blank script line')
check('\\"Kurvenl\\303\\244nge\\"' in code, 'uic lost the quotes or umlaut of script line 49')

for e in errors:
    print('error:', e)
print(f'{len(EXPECTED)} controls checked, {len(errors)} errors')
sys.exit(1 if errors else 0)
