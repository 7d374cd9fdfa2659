#!/usr/bin/env python3
"""Writes all generated content: the scenes, templates and materials of content/ and the levels' routes.

    python3 tools/content/build.py              writes into the repository
    python3 tools/content/build.py --out DIR    writes into DIR instead (same layout: DIR/content/...)
    python3 tools/content/build.py --check      writes into a temporary folder and compares, byte for byte,
                                                with the repository; exit status 1 on any difference

A generator is a module of this folder with `generate(out)`, writing through the `Output` it is given
(common.py); importing it writes nothing. A new one is one more line in GENERATORS.
"""
import argparse
import filecmp
import importlib
import pathlib
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from common import ROOT, Output  # noqa: E402

GENERATORS = [
    "level_content",    # balls, pickups, hazards, the in-level bar, canvas and controller, "level test"
    "level_objects",    # enemies, drones and their shots, platforms, spinners, blowers, lightning, generator
    "ball_widgets",     # the in-level sticks, buttons and bars
    "menu_content",     # the menu screens and their templates
    "economy_content",  # the shop, upgrades, offers and daily reward screens
    "menu_extras",      # achievements, options, the simple menu's level list, "level 1" with the simple panel
    "valley_levels",    # "level 1-1" to "level 1-24" and their routes
    "dungeon_levels",   # "level 2-1" onwards and their routes
    "dungeon_depths",   # "level 2-17" to "level 2-24" and their routes
    "space_levels",     # "level 3-1" onwards, the Space look and `SpaceLevel`, and their routes
    "space_depths",     # "level 3-13" to "level 3-24" and their routes
    "bonus_level",      # the daily bonus level "level 0-x" and its falling pickups
    "event_arenas",     # the arenas of Run and Collect, Survival and Monster Hunt, their monsters and replays
    "tower_climb",      # the Tower Climb event "level 0-4", its tower templates and lava
    "time_corridors",   # the Don't Let the Time End event "level 0-5", its corridors, doors and pickups
    "mesh_models",      # the models of content/meshes, made by tools/meshes
]

# Folders and files that only generators make: one there that no generator writes is a leftover or a hand edit
# (the replays themselves and the hand-written checks beside them, boot.script and level-test-keys.script, are not).
GENERATED_FOLDERS = ["content/scenes", "content/prefabs", "content/materials", "content/meshes"]
GENERATED_PATTERNS = ["tests/replays/*.route", "tests/replays/level-[0-9]*-[0-9]*.script"]


def generate(names=GENERATORS):
    out = Output()
    for name in names:
        out.generator = name
        importlib.import_module(name).generate(out)
    return out


def expected_files(root, out):
    """Files under `root` that the generators own: everything in the generated folders and patterns."""
    found = set()
    for folder in GENERATED_FOLDERS:
        d = root / folder
        if d.is_dir():
            found |= {p.relative_to(root).as_posix() for p in d.iterdir() if p.is_file()}
    for pattern in GENERATED_PATTERNS:
        found |= {p.relative_to(root).as_posix() for p in root.glob(pattern)}
    return found


def compare(out, made, repo):
    """Differences between the files made into `made` and the repository at `repo`, one line each."""
    problems = []
    for rel in sorted(out.files):
        theirs = repo / rel
        if not theirs.is_file():
            problems.append(f"{rel}: made by {out.writers[rel]}, missing from the repository")
        elif not filecmp.cmp(made / rel, theirs, shallow=False):
            problems.append(f"{rel}: differs from what {out.writers[rel]} makes (a hand edit, or not regenerated)")
    for rel in sorted(expected_files(repo, out) - set(out.files)):
        problems.append(f"{rel}: no generator makes it (a leftover, or content made by hand)")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes all generated content.")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--out", metavar="DIR", type=pathlib.Path, help="write into DIR instead of the repository")
    mode.add_argument("--check", action="store_true", help="compare what would be written with the repository")
    parser.add_argument("--repo", type=pathlib.Path, default=ROOT, help=argparse.SUPPRESS)   # tests
    args = parser.parse_args(argv)

    try:
        out = generate()
    except ValueError as e:
        print(f"content: {e}", file=sys.stderr)
        return 1
    for note in out.notes:
        print(note)

    if args.check:
        with tempfile.TemporaryDirectory(prefix="tollivex-content-") as tmp:
            out.save(tmp)
            problems = compare(out, pathlib.Path(tmp), args.repo)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print(f"generated content out of date ({len(problems)} files): run python3 tools/content/build.py "
                  "and commit the result (edit the generator, never the file)", file=sys.stderr)
            return 1
        print(f"{len(out.files)} generated files match the repository")
        return 0

    target = args.out or args.repo
    out.save(target)
    print(f"{len(out.files)} files written into {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
