#!/usr/bin/env python3
"""The release as a user gets it: unpacks the zip into a fresh folder, checks that it holds exactly
the release's files, then starts both programs from there under Wine — velarik-cli.exe answers
--version with the release's version, Velarik.exe opens its first window (the first start's
disclaimer, or the main window) — and stops the editor again.

    test_release.py ZIP VERSION WINE_RUN WORK_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

EXPECTED_TOP_LEVEL = {"Velarik.exe", "velarik-cli.exe", "help", "LISEZMOI.txt", "LICENSE"}
FIRST_WINDOW_TITLES = ("Disclaimer", "Velarik-fr", "Velarik Configuration")
START_LIMIT_SECONDS = 120


def descendants(pid):
    """Every process below `pid`, found through /proc (the editor runs below wine-run)."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, ValueError, IndexError):
                pass
    found, queue = set(), [pid]
    while queue:
        for child in children.get(queue.pop(), []):
            if child not in found:
                found.add(child)
                queue.append(child)
    return found


def windows_of(processes, display):
    """Titles of the X windows that these processes show (Wine marks each with _NET_WM_PID)."""
    env = dict(os.environ, DISPLAY=display)
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, env=env).stdout
    titles = []
    for line in tree.splitlines():
        words = line.split()
        if not words or not words[0].startswith("0x") or '"' not in line:
            continue
        title = line.split('"')[1]
        prop = subprocess.run(["xprop", "-id", words[0], "_NET_WM_PID"], capture_output=True, text=True, env=env).stdout
        try:
            owner = int(prop.rsplit("=", 1)[1])
        except (IndexError, ValueError):
            continue
        if owner in processes:
            titles.append(title)
    return titles


def main(zip_path, version, wine_run, work):
    os.makedirs(work, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="release-", dir=work)
    try:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(folder)
        top = os.listdir(folder)
        if top != [f"Velarik-{version}"]:
            raise SystemExit(f"the zip should hold one folder Velarik-{version}, not {top}")
        program = os.path.join(folder, top[0])
        if set(os.listdir(program)) != EXPECTED_TOP_LEVEL:
            raise SystemExit(f"the release holds {sorted(os.listdir(program))}")

        cli = subprocess.run([wine_run, os.path.join(program, "velarik-cli.exe"), "--version"],
                             capture_output=True, text=True, timeout=300)
        if cli.returncode != 0 or f"velarik-cli {version} " not in cli.stdout:
            raise SystemExit(f"velarik-cli.exe --version: {cli.returncode} {cli.stdout!r} {cli.stderr!r}")

        # The editor's windows are looked for on the build's shared display, not one of its own.
        editor = subprocess.Popen([wine_run, os.path.join(program, "Velarik.exe")],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  env=dict(os.environ, VELARIK_SHARED_DISPLAY="1"))
        display_file = os.path.join(os.path.dirname(os.path.abspath(work)), "wine", "display")
        titles = []
        try:
            deadline = time.monotonic() + START_LIMIT_SECONDS
            while time.monotonic() < deadline and editor.poll() is None:
                with open(display_file) as f:
                    display = ":" + f.read().strip()
                titles = [t for t in windows_of(descendants(editor.pid), display) if t.startswith(FIRST_WINDOW_TITLES)]
                if titles:
                    break
                time.sleep(0.5)
        finally:
            editor.terminate()
            editor.wait(timeout=60)
        if not titles:
            raise SystemExit("Velarik.exe showed no window of its own from the unpacked folder")
        print(f"started from {program}: {titles[0]}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
