#!/usr/bin/env python3
"""Makes the release a Windows user downloads: one zip holding a folder Velarik-VERSION with the two
programs, the manual, the users' README and the licence, and nothing else.

    make_release.py VERSION BIN_DIR README LICENSE OUTPUT_ZIP

The zip is written beside its final name and takes it only when complete.
"""
import os
import sys
import tempfile
import zipfile

PROGRAMS = ("Velarik.exe", "velarik-cli.exe")


def entries(version, bin_dir, readme, licence):
    """(path inside the zip, bytes) for every file of the release, in a fixed order."""
    top = f"Velarik-{version}/"
    for program in PROGRAMS:
        with open(os.path.join(bin_dir, program), "rb") as f:
            yield top + program, f.read()
    help_dir = os.path.join(bin_dir, "help")
    if not os.path.isfile(os.path.join(help_dir, "index.html")):
        raise SystemExit(f"make_release: no manual in {help_dir}")
    for folder, subfolders, files in os.walk(help_dir):
        subfolders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            inside = os.path.relpath(path, bin_dir).replace(os.sep, "/")
            with open(path, "rb") as f:
                yield top + inside, f.read()
    with open(readme, encoding="utf-8") as f:
        text = f.read().replace("@VERSION@", version)
    # Notepad of every Windows version reads CRLF lines; the BOM says the text is UTF-8.
    yield top + "LISEZMOI.txt", b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8")
    with open(licence, encoding="utf-8") as f:
        yield top + "LICENSE", f.read().replace("\n", "\r\n").encode("utf-8")


def make(version, bin_dir, readme, licence, output):
    folder = os.path.dirname(os.path.abspath(output))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix=".release-", suffix=".zip", dir=folder)
    os.close(handle)
    try:
        with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as archive:
            for inside, data in entries(version, bin_dir, readme, licence):
                info = zipfile.ZipInfo(inside, date_time=(2027, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                info.external_attr = 0o644 << 16
                archive.writestr(info, data)
        os.chmod(temporary, 0o644)  # a release others download, not a private temporary file
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == "__main__":
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    make(*sys.argv[1:])
