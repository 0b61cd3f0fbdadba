#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the lesson script that the window definition carries (the items of
# its hidden list ListBox1, in order) as a C++ header, so that the page starts
# from the very lines the desktop window starts from.
#   script_from_form.py FORM.ui OUT.h
import sys
import xml.etree.ElementTree as ET


def cxx_string(text):
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in '"\\' or byte < 0x20 or byte >= 0x7F:
            out.append("\\%03o" % byte)
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def main(form, header):
    root = ET.parse(form).getroot()
    box = root.find(".//widget[@name='ListBox1']")
    if box is None:
        sys.exit(f"{form}: no ListBox1")
    lines = [item.findtext("property[@name='text']/string") or "" for item in box.findall("item")]
    body = ",\n".join("    " + cxx_string(line) for line in lines)
    text = (
        "// Generated from the window definition by script_from_form.py.\n"
        "#pragma once\n\n"
        "inline const char *const LessonScriptLines[] = {\n" + body + "};\n"
    )
    with open(header, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
