#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the page together as one HTML file: page.html with page.css and the
# module (its WebAssembly inlined) and page.js written into it, so the file
# works from a disk, a USB stick or any server, and fetches nothing.
#   make_page.py SOURCE_DIR MODULE.js OUT.html
import os
import sys


def inline_script(text):
    # Nothing in a script element may close it early.
    return text.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def main(source, module, out):
    def read(name):
        with open(os.path.join(source, name), encoding="utf-8") as f:
            return f.read()

    with open(module, encoding="utf-8") as f:
        module_js = f.read()
    page = read("page.html")
    for marker, text in (
        ("/* page.css */", read("page.css")),
        ("/* module.js */", inline_script(module_js)),
        ("/* page.js */", inline_script(read("page.js"))),
    ):
        if page.count(marker) != 1:
            sys.exit(f"page.html: the marker {marker} must stand there once")
        page = page.replace(marker, text)
    temporary = out + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(temporary, out)


if __name__ == "__main__":
    main(*sys.argv[1:4])
