#!/usr/bin/env python3
"""Renders every page of a built manual with headless Chromium and checks that what the browser
built holds the page's heading and a real text (a page that fails to load, or a broken document,
comes out empty).

    render_manual.py HELP_DIR [CHROMIUM]
"""
import html.parser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SHORTEST_TEXT = 200  # characters of text a page of the manual holds at the least


class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.skip, self.text, self.heading, self.in_heading = 0, [], [], False

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style", "head"):
            self.skip += 1
        if tag == "h1":
            self.in_heading = True

    def handle_endtag(self, tag):
        if tag in ("script", "style", "head"):
            self.skip -= 1
        if tag == "h1":
            self.in_heading = False

    def handle_data(self, data):
        if self.skip == 0:
            self.text.append(data)
            if self.in_heading:
                self.heading.append(data)


def render(browser, page, profile):
    command = [browser, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={profile}", "--dump-dom", pathlib.Path(page).absolute().as_uri()]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"{browser} failed on {page}: {done.stderr[-500:]}")
    return done.stdout


def main(folder, browser):
    problems = []
    profile = tempfile.mkdtemp(prefix="velarik-manual-chromium-")
    try:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".html"):
                continue
            parser = Text()
            parser.feed(render(browser, os.path.join(folder, name), profile))
            text = " ".join(" ".join(parser.text).split())
            heading = " ".join("".join(parser.heading).split())
            if len(text) < SHORTEST_TEXT:
                problems.append(f"{name}: the browser shows only {len(text)} characters")
            if not heading:
                problems.append(f"{name}: the browser shows no heading")
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else "chromium"))
