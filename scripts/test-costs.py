#!/usr/bin/env python3
"""Writes scripts/test-costs.txt from the cost records ctest keeps in two
trees that have run their tests (Testing/Temporary/CTestCostData.txt).

    scripts/test-costs.py build/release build/asan
"""
import json
import os
import subprocess
import sys

HEADER = """\
# Seconds each slow test entry took (release tree, sanitizer tree), so that
# ctest starts the longest first in a tree that has not run its tests yet. A
# suite listed here keeps a test process to itself; the others share one
# (cmake/LumbrListSuites.cmake).
# Refresh with scripts/test-costs.py after adding slow suites; an entry that
# is missing here simply starts after the listed ones.
"""
SLOW = 2.0  # seconds in either tree


def costs(tree):
    path = os.path.join(tree, 'Testing', 'Temporary', 'CTestCostData.txt')
    out = {}
    with open(path) as f:
        for line in f:
            if line.startswith('---'):
                break
            parts = line.split()
            if len(parts) == 3:
                out[parts[0]] = float(parts[2])
    return out


def registered(tree):
    """The entries the tree has now; the cost record keeps old ones too."""
    listing = subprocess.run(['ctest', '--test-dir', tree, '--show-only=json-v1'],
                             check=True, capture_output=True, text=True).stdout
    return {t['name'] for t in json.loads(listing)['tests']}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    release, sanitizer = costs(sys.argv[1]), costs(sys.argv[2])
    current = registered(sys.argv[2])
    names = [n for n in sanitizer if n in current and max(sanitizer[n], release.get(n, 0.0)) >= SLOW]
    names.sort(key=lambda n: -sanitizer[n])
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'test-costs.txt')
    with open(target, 'w') as f:
        f.write(HEADER)
        for n in names:
            f.write(f'{n} {release.get(n, 0.0):.1f} {sanitizer[n]:.1f}\n')
    print(f'{len(names)} entries written to {target}')


if __name__ == '__main__':
    main()
