#!/usr/bin/env python3
"""The manual's tests: builds it into a fresh folder, then checks its links (check) or renders it
with headless Chromium (render).

    test_manual.py check  SOURCE_DIR PICTURES_DIR WORK_DIR PROGRAM_PAGES_SOURCE
    test_manual.py render SOURCE_DIR PICTURES_DIR WORK_DIR CHROMIUM
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_manual  # noqa: E402
import check_manual  # noqa: E402
import render_manual  # noqa: E402


def main(kind, source, pictures, work, extra):
    os.makedirs(work, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="manual-", dir=work)
    try:
        help_dir = os.path.join(folder, "help")
        build_manual.build(source, pictures, help_dir)
        if kind == "render":
            return render_manual.main(help_dir, extra)
        problems = check_manual.check(help_dir, extra)
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1 if problems else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 6 or sys.argv[1] not in ("check", "render"):
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
