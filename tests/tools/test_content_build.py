"""The content build (tools/content/build.py): the writer, the check, and the generators' registration."""
import ast
import builtins
import importlib
import io
import json
import pathlib
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "content"
sys.path.insert(0, str(TOOLS))

import build  # noqa: E402
from common import Output  # noqa: E402


def run(*argv):
    """build.main with its printing caught: (status, stdout, stderr)."""
    out, err = io.StringIO(), io.StringIO()
    with redirect_stdout(out), redirect_stderr(err):
        status = build.main(list(argv))
    return status, out.getvalue(), err.getvalue()


class OutputTest(unittest.TestCase):
    def test_a_file_written_twice_is_refused_naming_both_writers(self):
        out = Output()
        out.generator = "first"
        out.json("content/scenes/a.json", {"objects": []})
        out.generator = "second"
        with self.assertRaisesRegex(ValueError, "content/scenes/a.json is written twice: by first and by second"):
            out.text("content/scenes/a.json", "again")
        with self.assertRaisesRegex(ValueError, "written twice"):
            out.json("content/scenes/./a.json", {})   # the same file by another spelling

    def test_paths_outside_the_repository_are_refused(self):
        for rel in ["../outside.json", "/etc/x.json", "content/../../x.json"]:
            with self.subTest(rel=rel), self.assertRaisesRegex(ValueError, "inside the repository"):
                Output().text(rel, "x")

    def test_json_keeps_on_one_line_what_fits_and_breaks_the_rest_one_member_a_line(self):
        long_name = "n" * 100
        rows = [
            ({"name": "p", "scale": [1, 2.5, 3]}, '{"name": "p", "scale": [1, 2.5, 3]}\n'),
            ({"name": long_name, "scale": [1, 2.5, 3], "tag": None},
             '{\n "name": "' + long_name + '",\n "scale": [1, 2.5, 3],\n "tag": null\n}\n'),
            # A member whose value fits only after its key breaks in turn, one level deeper.
            ({"children": [{"name": long_name}, {}]},
             '{\n "children": [\n  {"name": "' + long_name + '"},\n  {}\n ]\n}\n'),
            ({"text": "\u00e9 \"quoted\"\n"}, '{"text": "\\u00e9 \\"quoted\\"\\n"}\n'),
        ]
        for doc, expected in rows:
            with self.subTest(expected=expected[:40]):
                out = Output()
                out.json("content/prefabs/p.json", doc)
                written = out.files["content/prefabs/p.json"].decode()
                self.assertEqual(written, expected)
                self.assertEqual(json.loads(written), doc)
                self.assertLessEqual(max(len(line) for line in written.splitlines()), 120)


class CheckTest(unittest.TestCase):
    """The check against a copy of the generated files, spoiled one way per case."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = build.generate()
        cls.made = pathlib.Path(cls.tmp.name) / "made"
        cls.out.save(cls.made)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def repo_copy(self, name):
        repo = pathlib.Path(self.tmp.name) / name
        shutil.rmtree(repo, ignore_errors=True)
        shutil.copytree(self.made, repo)
        return repo

    def test_a_faithful_copy_passes_and_a_spoiled_one_fails_from_the_command_line(self):
        repo = self.repo_copy("faithful")
        status, out, err = run("--check", "--repo", str(repo))
        self.assertEqual(status, 0, err)
        self.assertIn("generated files match the repository", out)
        p = repo / "content/scenes/credits.json"
        p.write_text("hand edit\n")
        status, _, err = run("--check", "--repo", str(repo))
        self.assertEqual(status, 1)
        self.assertIn("content/scenes/credits.json: differs", err)
        self.assertIn("generated content out of date (1 files)", err)
        self.assertEqual(p.read_text(), "hand edit\n", "the check writes nothing into the repository")

    def test_every_kind_of_difference_names_its_file(self):
        def hand_edit(repo):
            p = repo / "content/scenes/level 1-1.json"
            p.write_bytes(p.read_bytes().replace(b'"coppercoin"', b'"goldcoin"', 1))
            return "content/scenes/level 1-1.json: differs"

        def route_edit(repo):
            p = repo / "tests/replays/level-1-2.route"
            p.write_text(p.read_text() + "via 0 0\n")
            return "tests/replays/level-1-2.route: differs"

        def whitespace_only(repo):
            p = repo / "content/prefabs/apple.json"
            p.write_bytes(p.read_bytes().rstrip(b"\n"))
            return "content/prefabs/apple.json: differs"

        def missing(repo):
            (repo / "content/materials/valley sky.json").unlink()
            return "content/materials/valley sky.json: made by valley_levels, missing"

        def leftover(repo):
            (repo / "content/scenes/level 1-99.json").write_text('{"objects": []}\n')
            return "content/scenes/level 1-99.json: no generator makes it"

        def leftover_route(repo):
            (repo / "tests/replays/level-9-9.route").write_text("scene level 9-9\n")
            return "tests/replays/level-9-9.route: no generator makes it"

        def leftover_replay_check(repo):
            (repo / "tests/replays/level-1-99.script").write_text('expect-scene "level 1-99"\n')
            return "tests/replays/level-1-99.script: no generator makes it"

        for spoil in [hand_edit, route_edit, whitespace_only, missing, leftover, leftover_route, leftover_replay_check]:
            with self.subTest(spoil.__name__):
                repo = self.repo_copy(spoil.__name__)
                expected = spoil(repo)
                problems = build.compare(self.out, self.made, repo)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])


class GeneratorsTest(unittest.TestCase):
    MODULES = sorted(p.stem for p in TOOLS.glob("*.py") if p.stem != "build")

    def test_every_generator_in_the_folder_is_registered(self):
        # A generator left out of the list is never written again nor checked.
        found = {name for name in self.MODULES if callable(getattr(importlib.import_module(name), "generate", None))}
        self.assertEqual(found, set(build.GENERATORS))

    def test_no_generator_defines_again_what_the_shared_module_has(self):
        # A second `image` or `look` beside common's drifts from it: one screen's pictures catch fingers, another's not.
        shared = {n.name for n in ast.parse((TOOLS / "common.py").read_text()).body
                  if isinstance(n, (ast.FunctionDef, ast.ClassDef))}
        for name in self.MODULES:
            if name == "common":
                continue
            tree = ast.parse((TOOLS / f"{name}.py").read_text())
            again = sorted(n.name for n in tree.body if isinstance(n, (ast.FunctionDef, ast.ClassDef)) and n.name in shared)
            self.assertEqual(again, [], f"{name}.py defines again what common.py has")

    def test_importing_a_generator_writes_nothing(self):
        def refuse(*args, **kwargs):
            raise AssertionError(f"a generator wrote on import: {args[:2]}")

        real_open = builtins.open

        def reading_open(file, mode="r", *args, **kwargs):
            if any(m in mode for m in "wax+"):
                refuse(file, mode)
            return real_open(file, mode, *args, **kwargs)

        patches = [(builtins, "open", reading_open), (pathlib.Path, "write_text", refuse),
                   (pathlib.Path, "write_bytes", refuse), (pathlib.Path, "mkdir", refuse)]
        saved = [(o, n, getattr(o, n)) for o, n, _ in patches]
        try:
            for o, n, f in patches:
                setattr(o, n, f)
            for name in self.MODULES:
                importlib.reload(importlib.import_module(name))
        finally:
            for o, n, f in saved:
                setattr(o, n, f)


if __name__ == "__main__":
    unittest.main()
