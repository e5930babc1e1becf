#!/usr/bin/env python3
"""Builds Velarik's manual into a folder: its pages and style sheet, and the pictures they show,
taken from the screenshots the Windows tests save in docs/.

    build_manual.py SOURCE_DIR PICTURES_DIR OUTPUT_DIR

The output folder is made afresh in a temporary folder beside it and takes its place only when
complete, so a failed build never leaves half a manual behind.
"""
import os
import re
import shutil
import sys
import tempfile

PICTURE = re.compile(r'src="images/([A-Za-z0-9_.-]+\.png)"')


def build(source, pictures, output):
    parent = os.path.dirname(os.path.abspath(output))
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".help-", dir=parent)
    try:
        os.mkdir(os.path.join(work, "images"))
        wanted = set()
        for name in sorted(os.listdir(source)):
            if not name.endswith((".html", ".css")):
                continue
            shutil.copyfile(os.path.join(source, name), os.path.join(work, name))
            if name.endswith(".html"):
                with open(os.path.join(source, name), encoding="utf-8") as page:
                    wanted.update(PICTURE.findall(page.read()))
        for picture in sorted(wanted):
            origin = os.path.join(pictures, picture)
            if not os.path.isfile(origin):
                raise SystemExit(f"build_manual: the picture {picture} is not in {pictures}")
            shutil.copyfile(origin, os.path.join(work, "images", picture))
        old = None
        if os.path.exists(output):
            old = output + ".old"
            shutil.rmtree(old, ignore_errors=True)
            os.rename(output, old)
        os.rename(work, output)
        if old:
            shutil.rmtree(old, ignore_errors=True)
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    build(*sys.argv[1:])
