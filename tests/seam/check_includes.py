#!/usr/bin/env python3
"""Fails when the includes under src/ cross the seam or the folders' order.

Program code (everything under src/ but src/platform) reaches no toolkit
header, directly or through the headers it includes. The platform includes
nothing of the program, and each platform folder includes only its own
headers and those of the folders below it:
win_types.h < system < {media, gdi} < framework.
The program folders stand in order too; a folder includes its own headers,
those of its rank and those below: res < display < {reader, app, frame} < render.

Usage: check_includes.py SRC_DIR
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
TOOLKIT = re.compile(r"^(Q[A-Za-z]|sndfile\.h|sonic\.h|pulse/|alsa/|iconv\.h|opencc|X11/|xcb/)")
SOURCE_SUFFIXES = {".h", ".cpp", ".inc"}

# A folder's rank; a header may be included from a strictly higher rank.
RANK = {"win_types.h": 0, "system": 1, "media": 2, "gdi": 2, "framework": 3}
# A program folder's rank; a header may be included from the same rank or a
# higher one (the view and the application know each other).
PROGRAM_RANK = {"res": 0, "display": 1, "reader": 2, "app": 2, "frame": 2, "render": 3}


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def resolve(src, including, name):
    for base in (src, including.parent):
        candidate = base / name
        if candidate.is_file():
            return candidate
    return None


def platform_folder(src, path):
    parts = path.relative_to(src).parts
    return parts[1] if len(parts) > 1 and parts[0] == "platform" else None


def check_program(src, files, problems):
    """Every toolkit header a program file reaches, with the chain that reaches it."""
    for start in files:
        seen = {start}
        stack = [(start, [start])]
        while stack:
            path, chain = stack.pop()
            for kind, name in includes(path):
                if kind == "<":
                    if TOOLKIT.match(name):
                        via = " -> ".join(str(p.relative_to(src)) for p in chain)
                        problems.append(f"{via}: includes <{name}>, a toolkit header")
                    continue
                target = resolve(src, path, name)
                if target is not None and target not in seen:
                    seen.add(target)
                    stack.append((target, chain + [target]))


def check_program_order(src, files, problems):
    for path in files:
        parts = path.relative_to(src).parts
        folder = parts[0] if len(parts) > 1 else None
        if folder not in PROGRAM_RANK:
            continue
        here = str(path.relative_to(src))
        for kind, name in includes(path):
            target = name.split("/")[0]
            if kind == "<" or target not in PROGRAM_RANK:
                continue
            if PROGRAM_RANK[target] > PROGRAM_RANK[folder]:
                problems.append(f"{here}: includes \"{name}\": {folder}/ stands below {target}/")


def check_platform(src, files, problems):
    for path in files:
        folder = platform_folder(src, path)
        here = str(path.relative_to(src))
        for kind, name in includes(path):
            if kind == "<":
                continue
            if not name.startswith("platform/"):
                if resolve(src, path, name) is not None and not name.endswith(".inc"):
                    problems.append(f"{here}: includes \"{name}\", which is not the platform's")
                continue
            target = name.split("/")[1]
            if target == folder:
                continue
            if RANK.get(target, 99) >= RANK.get(folder, 0):
                problems.append(f"{here}: includes \"{name}\": {target} is not below {folder}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = Path(sys.argv[1]).resolve()
    files = sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())
    if not files:
        sys.exit(f"check_includes: no sources under {src}")
    platform = [p for p in files if platform_folder(src, p) is not None]
    program = [p for p in files if platform_folder(src, p) is None and p.relative_to(src).parts[0] != "platform"]
    problems = []
    check_program(src, program, problems)
    check_program_order(src, program, problems)
    check_platform(src, platform, problems)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"check_includes: {len(program)} program and {len(platform)} platform files keep the seam")


if __name__ == "__main__":
    main()
