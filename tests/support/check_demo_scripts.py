#!/usr/bin/env python3
"""Checks that scripts/demo.sh can run every demo and tour of a build tree,
without running them (cheap enough for every CI run):
  - every demo program of the tree is listed in scripts/demos.txt;
  - every tour (a *-demo.sh script) parses, names in its usage line a demo
    program of the tree, and every mark it reads from the demo's output (the
    first word of a report line: "ready", "rect", "marker" ...) is one the
    demo's sources print.
  check_demo_scripts.py <source root> <build tree>
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1])
tree = pathlib.Path(sys.argv[2])
failures = []


def fail(message):
    failures.append(message)


listed = {}
for line in (root / "scripts/demos.txt").read_text().splitlines():
    if line and not line.startswith("#"):
        name, _, rest = line.partition(" ")
        listed[name] = rest.strip()
        if not listed[name]:
            fail(f"scripts/demos.txt: {name} has no description")

built = {}
for line in (tree / "demos.tsv").read_text().splitlines():
    name, program, sources = line.split("\t")
    built[name] = [pathlib.Path(s) for s in sources.split(";") if s]
    if name not in listed:
        fail(f"{name}: a demo program missing from scripts/demos.txt")

# Where a demo's report lines may be printed: its own sources, the headers
# beside them and the demos' shared helpers.
support = sorted((root / "tests/support").glob("*.h"))


def demo_text(name):
    files = set(built[name])
    for source in built[name]:
        files.update(source.parent.glob("*.h"))
    files.update(support)
    return "\n".join(f.read_text(errors="replace") for f in sorted(files) if f.is_file())


# The first words of report lines a script reads: awk's $1=="word", grep's
# '^word', the ready= pattern the shared start-up waits for, and the
# docking tours' `last word id`.
MARK_PATTERNS = [
    re.compile(r'\$1\s*==\s*"([A-Za-z][\w-]*)"'),
    re.compile(r"""grep[^|;\n]*?['"]\^([A-Za-z][\w-]*)"""),
    re.compile(r"^\s*ready=([A-Za-z][\w-]*)\s*$", re.M),
    re.compile(r"\b(?:last|centre)\s+([a-z][\w-]*)\s+[\"$\d]"),
    re.compile(r"\bwaitfor\s+['\"]?([A-Za-z][\w-]*)"),
]
USAGE = re.compile(r"<([a-z0-9_]+) program>")

tours = sorted(p for p in (root / "tests").rglob("*-demo.sh") if "support" not in p.parts)
if not tours:
    fail("no tours found")
for tour in tours:
    rel = tour.relative_to(root)
    text = tour.read_text()
    syntax = subprocess.run(["bash", "-n", str(tour)], capture_output=True, text=True)
    if syntax.returncode != 0:
        fail(f"{rel}: {syntax.stderr.strip()}")
    usage = USAGE.search(text)
    if not usage:
        fail(f"{rel}: its usage line names no program (<name program>)")
        continue
    program = usage.group(1)
    if program not in listed:
        fail(f"{rel}: {program} is not in scripts/demos.txt")
    if program not in built:
        # Not in this tree (no X11): nothing more to compare with.
        if program not in listed:
            fail(f"{rel}: no demo program {program} in the tree")
        continue
    printed = demo_text(program)
    marks = set()
    for pattern in MARK_PATTERNS:
        marks.update(pattern.findall(text))
    for mark in sorted(marks):
        # A report line starts with the word: "word ..." or "word\n" in a
        # format, a stream or a table of names.
        if not re.search(r'"' + re.escape(mark) + r'(?: |\\[nt]|")', printed):
            fail(f"{rel}: reads \"{mark}\" lines, which {program} never prints")

# The list a user sees names every demo and tour; without a display a demo
# is refused before anything is installed or built (the tree named does not
# exist, so a build would fail with another message).
env = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent", "DISPLAY": "", "LUMBR_RUN_TREE": str(tree / "no-such-tree")}
shown = subprocess.run(["bash", str(root / "scripts/demo.sh")], capture_output=True, text=True, env=env)
if shown.returncode != 0:
    fail(f"demo.sh lists nothing: {shown.stderr.strip()}")
shown_names = {line.split()[0] for line in shown.stdout.splitlines() if line.startswith("  ")}
for name in sorted(set(listed) | {t.stem for t in tours}):
    if name not in shown_names:
        fail(f"demo.sh does not list {name}")
refused = subprocess.run(["bash", str(root / "scripts/demo.sh"), "docking_demo"], capture_output=True, text=True,
                         env=env, timeout=60)
if refused.returncode != 1 or "no X display" not in refused.stderr or refused.stdout:
    fail(f"demo.sh without a display: exit {refused.returncode}: {refused.stdout} {refused.stderr}")
unknown = subprocess.run(["bash", str(root / "scripts/demo.sh"), "no_such_demo"], capture_output=True, text=True,
                         env=env, timeout=60)
if unknown.returncode != 2 or 'no demo or tour called "no_such_demo"' not in unknown.stderr:
    fail(f"demo.sh with an unknown name: exit {unknown.returncode}: {unknown.stderr[:200]}")

for message in failures:
    print("FAIL:", message)
print(f"{len(tours)} tours, {len(built)} demo programs checked; {len(failures)} problems")
sys.exit(1 if failures else 0)
