#!/usr/bin/env python3
# Each tests folder links its files into one program, so two files of a folder
# must not define different classes, enums or inline functions under one name
# (the linker keeps one of them without a word). This finds such names at
# namespace scope outside an unnamed namespace (qualified by the named
# namespaces around them), in the .cpp and .h files of
# each folder (helper folders count with the folder whose program they join).
#   scripts/check-test-names.py <source dir>
import re, sys, os, glob, collections
root = sys.argv[1]
def strip(s):
    s = re.sub(r'//[^\n]*', '', s)
    s = re.sub(r'/\*.*?\*/', '', s, flags=re.S)
    s = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', s, flags=re.S)
    s = re.sub(r'"(\\.|[^"\\\n])*"', '""', s)
    s = re.sub(r"'(\\.|[^'\\\n])*'", "''", s)
    s = re.sub(r'^\s*#[^\n]*(\\\n[^\n]*)*', '', s, flags=re.M)
    return s
def names(path):
    s = strip(open(path, errors='replace').read())
    out = set()
    stack = []  # 'anon', 'ns', 'other'
    nsnames = []  # a named namespace keeps its names apart from another's
    i = 0
    tok = re.compile(r'namespace\s*(\w*)\s*\{|\{|\}|\b(class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{|\binline\b[^;{]*?\b(\w+)\s*\([^;{]*\)[^;{]*\{|\btemplate\s*<[^;{]*?\b(\w+)\s*\([^;{]*\)[^;{]*\{')
    while True:
        m = tok.search(s, i)
        if not m: break
        t = m.group(0)
        at_ns_scope = all(x in ('anon', 'ns') for x in stack)
        in_anon = 'anon' in stack
        if t.startswith('namespace'):
            stack.append('anon' if not m.group(1) else 'ns')
            nsnames.append(m.group(1) or '')
        elif t == '{':
            stack.append('other')
        elif t == '}':
            if stack:
                if stack[-1] in ('anon', 'ns'):
                    nsnames.pop()
                stack.pop()
        else:
            name = m.group(3) or m.group(4) or m.group(5)
            if at_ns_scope and not in_anon and name:
                out.add('::'.join([n for n in nsnames if n] + [name]))
            stack.append('other')
        i = m.end()
    return out
bad = 0
dirs = collections.defaultdict(list)
for f in glob.glob(root + '/tests/**/*.cpp', recursive=True) + glob.glob(root + '/tests/**/*.h', recursive=True):
    d = os.path.dirname(f)
    # helper folders (gallery, demo...) link into their parent's program
    while not glob.glob(d + '/*_test.cpp') and d != root + '/tests':
        d = os.path.dirname(d)
    dirs[d].append(f)
for d, files in sorted(dirs.items()):
    seen = collections.defaultdict(list)
    for f in files:
        for n in names(f):
            seen[n].append(os.path.basename(f))
    for n, fs in sorted(seen.items()):
        if len(fs) > 1:
            bad += 1
            print('%s: %s defined in %s' % (os.path.relpath(d, root), n, ', '.join(fs)))
if bad:
    print('%d name(s) defined in two files of one test program; rename one or move it into an unnamed namespace' % bad)
sys.exit(1 if bad else 0)
