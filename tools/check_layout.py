#!/usr/bin/env python3
"""The house rules of src/: every room includes only rooms on lower floors (or itself), and no
portable room includes <windows.h> or a header of the Win32 room. Prints each breach; exit 1 if any."""
import os
import re
import sys

# The floors, lowest first. A room may include its own headers and those of any room before it.
FLOORS = ["text", "resources", "platform", "graphics", "menuarchive", "document", "game",
          "livery", "teams", "season", "carset_file", "transfer", "ui"]
WIN32_ROOMS = {"ui"}
# The Win32 file system is the platform layer's other implementation, built only on Windows.
WIN32_FILES = {"platform/file_system_win32.cpp",
               "platform/game_lock_win32.cpp", "platform/link_check_win32.cpp",
               "platform/free_space_win32.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def main() -> int:
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    breaches = []
    rooms = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for room in rooms:
        if room not in FLOORS:
            breaches.append(f"src/{room}/: a room without a floor (add it to FLOORS)")
            continue
        floor = FLOORS.index(room)
        for name in sorted(os.listdir(os.path.join(src, room))):
            if not name.endswith((".h", ".cpp", ".inc")):
                continue
            rel = f"{room}/{name}"
            text = open(os.path.join(src, room, name), encoding="utf-8", errors="replace").read()
            for kind, target in INCLUDE.findall(text):
                if kind == "<":
                    if target.lower() in ("windows.h", "commctrl.h", "commdlg.h", "shellapi.h", "shlobj.h") \
                            and room not in WIN32_ROOMS and rel not in WIN32_FILES:
                        breaches.append(f"src/{rel}: portable, includes <{target}>")
                    continue
                other = target.split("/")[0] if "/" in target else room
                if other not in FLOORS:
                    continue
                if FLOORS.index(other) > floor:
                    breaches.append(f"src/{rel}: includes {target}, a higher floor")
    for b in breaches:
        print(b)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
