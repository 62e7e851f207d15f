#!/usr/bin/env python3
"""Where a build's time went, from the .ninja_log of a finished build tree.

    scripts/build-profile.py build/asan [--top N]

Prints the wall time of the last build, the compiler and linker seconds per
kind of step and per target, and the slowest steps. Only the last build in the
log counts (ninja appends to it), so profile a tree built from clean.
"""
import argparse
import collections
import os
import re
import sys


def last_build(rows):
    # A step whose start is earlier than the previous one's opens a new build.
    start = 0
    for i in range(1, len(rows)):
        if rows[i][0] < rows[i - 1][0] and rows[i][1] < rows[i - 1][1]:
            start = i
    return rows[start:]


def target_of(out):
    m = re.search(r'CMakeFiles/([^/]+)\.dir/', out)
    if m:
        return m.group(1)
    return os.path.basename(out)


def kind_of(out):
    if out.endswith('.gch') or out.endswith('.pch'):
        return 'precompiled header'
    if out.endswith('.o'):
        return 'compile'
    if out.endswith('.a'):
        return 'archive'
    if out.endswith('.cmake') or out.endswith('.stamp'):
        return 'other'
    return 'link'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('tree')
    ap.add_argument('--top', type=int, default=15)
    args = ap.parse_args()
    rows = []
    seen = set()
    with open(os.path.join(args.tree, '.ninja_log')) as f:
        for line in f:
            if line.startswith('#'):
                continue
            s, e, _, out, h = line.rstrip('\n').split('\t')
            rows.append((int(s), int(e), out, h))
    rows = last_build(rows)
    steps = []
    for s, e, out, h in rows:
        # One command with several outputs is logged once per output.
        if (s, e, h) in seen:
            continue
        seen.add((s, e, h))
        steps.append((e - s, out))
    wall = (max(r[1] for r in rows) - min(r[0] for r in rows)) / 1000
    by_kind = collections.Counter()
    count = collections.Counter()
    by_target = collections.defaultdict(collections.Counter)
    for ms, out in steps:
        k = kind_of(out)
        by_kind[k] += ms
        count[k] += 1
        by_target[target_of(out) if k != 'link' else os.path.basename(out)][k] += ms
    total = sum(by_kind.values())
    print(f'{args.tree}: {len(steps)} steps, wall {wall:.0f} s, '
          f'{total / 1000:.0f} s of work (x{total / 1000 / max(wall, 1):.1f})')
    for k, ms in by_kind.most_common():
        print(f'  {k:20} {count[k]:5} steps {ms / 1000:8.0f} s')
    print(f'\nheaviest targets (compile + link seconds):')
    ranked = sorted(by_target.items(), key=lambda kv: -sum(kv[1].values()))
    for name, c in ranked[:args.top]:
        print(f'  {name:45} compile {c["compile"] / 1000:6.0f}  link {c["link"] / 1000:5.0f}')
    print(f'\nslowest steps:')
    for ms, out in sorted(steps, reverse=True)[:args.top]:
        print(f'  {ms / 1000:6.1f} s  {out}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
