#!/usr/bin/env python3
"""Checks the name tables in docs/ against the code.

A table whose header starts with "name asked" maps names to entry points (or
fields). Every entry point a row calls built must exist in the code, every
one it calls not built yet must not, a hook slot must name an existing slot,
and a name inside a text format must appear in a source file. Prints each
row that is wrong and exits 1 when there is any.

Usage: check-name-tables.py [source root]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
CODE_DIRS = ("platform", "toolkit", "app")
IDENT = r"[A-Za-z_~][A-Za-z0-9_]*"


_SPECIAL = re.compile(r"[/\"']")


def strip_comments_and_strings(text):
    """Comments and string literals become blanks; line breaks stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        # Plain code up to the next character that may open a comment or a literal.
        m = _SPECIAL.search(text, i)
        if m is None:
            out.append(text[i:])
            break
        if m.start() > i:
            out.append(text[i:m.start()])
            i = m.start()
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == '"' or (c == "'" and i > 0 and not text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" ")
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def load_sources():
    raw, code = {}, {}
    for d in CODE_DIRS:
        for p in sorted((ROOT / d).rglob("*")):
            if p.suffix in (".h", ".cpp", ".inl") and p.is_file():
                text = p.read_text(encoding="utf-8", errors="replace")
                raw[p] = text
                code[p] = strip_comments_and_strings(text)
    return raw, code


RAW, CODE = load_sources()
ALL_RAW = "\n".join(RAW.values())
ALL_CODE = "\n".join(CODE.values())
IDENTIFIERS = set()
QUALIFIED = set()
BODIES = {}  # name -> [(body identifiers, base names)]


def index_code():
    head = re.compile(r"\b(?:class|struct|union|namespace|enum)\s+(?:class\s+)?(?:[A-Z_][A-Z0-9_]*\s+)?("
                      + IDENT + r")\s*(?:final\s*)?(?::(?P<bases>[^;{}()]*))?\{")
    for text in CODE.values():
        IDENTIFIERS.update(re.findall(IDENT, text))
        QUALIFIED.update(re.findall(r"(" + IDENT + r")\s*::\s*(~?" + IDENT + r")", text))
        for m in head.finditer(text):
            depth, i = 1, m.end()
            while i < len(text) and depth:
                c = text[i]
                if c == "{":
                    depth += 1
                elif c == "}":
                    depth -= 1
                i += 1
            body = text[m.end():i]
            members = set(re.findall(IDENT, body)) | {"~" + d for d in re.findall(r"~\s*(" + IDENT + ")", body)}
            bases = [b for b in re.findall(IDENT, m.group("bases") or "")
                     if b not in ("public", "protected", "private", "virtual")]
            BODIES.setdefault(m.group(1), []).append((members, bases))


index_code()


def has_member(cls, member, seen=None):
    seen = seen or set()
    if cls in seen:
        return False
    seen.add(cls)
    if (cls, member) in QUALIFIED:
        return True
    for members, bases in BODIES.get(cls, []):
        if member in members:
            return True
        if any(has_member(b, member, seen) for b in bases):
            return True
    return False


def exists(name):
    """Whether the code has this name: Class::member (inherited members
    count), a type or namespace, or any other identifier."""
    parts = name.split("::")
    if len(parts) >= 2:
        return has_member(parts[-2], parts[-1])
    if name in BODIES:
        return True
    # Constants, messages and functions: any use compiles only when defined.
    if not re.match(r"[CI][A-Z][a-z]", name):
        return name in IDENTIFIERS
    # A forward declaration or a pointer type alone is not a definition:
    # `#define NAME`, `NAME(`, `NAME =`, `NAME;`, `NAME[` or `NAME {`, the
    # name starting a word. Each place the name appears is looked at, which
    # is much faster than one pattern over all the code.
    for p in occurrences(name, ALL_CODE):
        if p > 0 and is_word(ALL_CODE[p - 1]):
            continue
        end = p + len(name)
        if DEFINING_NEXT.match(ALL_CODE, end):
            return True
        if end == len(ALL_CODE) or not is_word(ALL_CODE[end]):
            k = p
            while k > 0 and ALL_CODE[k - 1].isspace():
                k -= 1
            if k < p and ALL_CODE.endswith("#define", 0, k):
                return True
    return False


DEFINING_NEXT = re.compile(r"\s*[(=;\[{]")


def is_word(c):
    return c.isalnum() or c == "_"


def occurrences(name, text):
    p = text.find(name)
    while p >= 0:
        yield p
        p = text.find(name, p + 1)


def in_text(name):
    """A name of a text format: in a string literal of some source, or a constant."""
    for p in occurrences(name, ALL_RAW):
        end = p + len(name)
        if (p > 0 and (ALL_RAW[p - 1] in "\"'(," or ALL_RAW[p - 1].isspace())
                and end < len(ALL_RAW) and (ALL_RAW[end] in "\"'),"
                                           or ALL_RAW[end].isspace())):
            return True
    return False


def ticked(cell):
    return re.findall(r"`([^`]+)`", cell)


def names_in(token):
    # "CVizoFoo::Bar, reached through VizoGlobalHook::Baz" and lists "A, B";
    # a header named beside a name is not one.
    token = re.sub(r"\w+\.h\b", "", token)
    return [t for t in re.findall(IDENT + r"(?:::" + IDENT + r")*", token)
            if "::" in t or t[0].isupper() or t.startswith("g_")]


def check_table(path, header, rows):
    problems = []
    cols = [c.strip().lower() for c in header]
    if not cols or cols[0] != "name asked":
        return problems
    entry = next((i for i, c in enumerate(cols) if c in ("entry point", "field")), None)
    status = cols.index("status") if "status" in cols else None
    for line, cells in rows:
        where = f"{path.name}:{line}"
        asked = ticked(cells[0])
        st = cells[status].strip() if status is not None and status < len(cells) else "built"
        targets = ticked(cells[entry]) if entry is not None and entry < len(cells) else []
        if st.startswith("a name inside a text format"):
            for a in asked:
                if not in_text(a):
                    problems.append(f"{where}: `{a}` appears in no source")
            continue
        if st.startswith("hook slot"):
            hooks = re.findall(r"VizoGlobalHook::(\w+)", cells[entry])
            for h in hooks:
                if not has_member("VizoGlobalHook", h):
                    problems.append(f"{where}: no hook slot {h}")
            if not hooks:
                problems.append(f"{where}: hook slot row names no slot")
            continue
        names = [n for t in targets for n in names_in(t)]
        if st == "built":
            for n in names:
                if not exists(n):
                    problems.append(f"{where}: `{n}` is called built but is not in the code")
        elif st == "not built yet":
            if names and all(exists(n) for n in names):
                problems.append(f"{where}: `{', '.join(names)}` is called not built yet but exists")
        else:
            problems.append(f"{where}: unknown status '{st}'")
    return problems


def tables(path):
    header, rows, lineno = None, [], 0
    for lineno, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("|"):
            cells = [c for c in line.strip().strip("|").split("|")]
            if header is None:
                header = cells
            elif not re.fullmatch(r"[-|: ]+", line):
                rows.append((lineno, cells))
            continue
        if header is not None:
            yield header, rows
        header, rows = None, []
    if header is not None:
        yield header, rows


def main():
    problems = []
    for path in sorted((ROOT / "docs").glob("*.md")):
        for header, rows in tables(path):
            problems += check_table(path, header, rows)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
