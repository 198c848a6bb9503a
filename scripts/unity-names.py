#!/usr/bin/env python3
"""Lists the file-local names that would meet in a unity build of a library: a library's .cpp files
are compiled 16 to a translation unit, so names in anonymous namespaces, statics and namespace-scope
constants of one file are seen by the files after it. Such a name must not be defined by two files
of one library, nor by a namespace that a file of the library opens with a file-scope
`using namespace`. Exits with 1 when one is found, so that a new file does not break (or, through
an overload, silently change) the build of whoever's batch it shifts.

Usage: scripts/unity-names.py [source dir] (checks core, stage and app)."""
import collections
import os
import re
import sys

LIBRARIES = ("core", "stage", "app")
HEADER_FOLDERS = ("core", "stage", "app", "platform")
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.']*|\S")
IDENT = re.compile(r"[A-Za-z_]\w*$")


def strip(src):
    """The code without comments, literals (kept as "") and preprocessor lines."""
    out = []
    i, n = 0, len(src)
    while i < n:
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif src.startswith('R"', i) and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            m = re.match(r'R"([^(]*)\(', src[i:])
            end = ")" + m.group(1) + '"'
            i = src.find(end, i) + len(end)
            out.append('""')
        elif src[i] in "\"'":
            quote, j = src[i], i + 1
            while j < n and src[j] != quote:
                j += 2 if src[j] == "\\" else 1
            out.append('""')
            i = j + 1
        else:
            out.append(src[i])
            i += 1
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", "", "".join(out), flags=re.M)


def declarations(path):
    """(namespace path, name, kind, in an anonymous namespace, static) of the namespace-scope
    declarations of a file."""
    toks = TOKEN.findall(strip(open(path, encoding="utf-8").read()))
    found = []

    def skip_braces(i):
        depth = 0
        while True:
            if toks[i] == "{":
                depth += 1
            elif toks[i] == "}":
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1

    def handle(stmt, nspath, anon):
        s = list(stmt)
        while s and s[0] == "template":
            depth, k = 0, 1
            while k < len(s):
                depth += {"<": 1, ">": -1}.get(s[k], 0)
                if depth == 0:
                    break
                k += 1
            s = s[k + 1:]
        if not s or s[0] in ("static_assert", "friend", "extern"):
            return
        static = "static" in s[:3]
        if s[0] == "using":
            if len(s) > 2 and s[2] == "=":
                found.append((nspath, s[1], "alias", anon, static))
            return
        if s[0] == "typedef":
            found.append((nspath, [x for x in s if IDENT.match(x)][-1], "alias", anon, static))
            return
        for k, x in enumerate(s):
            if x in ("struct", "class", "enum", "union") and (k == 0 or s[k - 1] in ("typedef", "const")):
                m = k + 1
                if m < len(s) and s[m] in ("class", "struct"):
                    m += 1
                if m < len(s) and IDENT.match(s[m]) and (m + 1 >= len(s) or s[m + 1] != "::"):
                    found.append((nspath, s[m], "type", anon, static))
                return
        angle = 0
        for k, x in enumerate(s):
            if x == "<" and k > 0 and IDENT.match(s[k - 1]) and s[k - 1] != "operator":
                angle += 1
                continue
            if x == ">" and angle > 0:
                angle -= 1
                continue
            if angle > 0:
                continue
            if x in ("(", "=", "{", "[", "{}") or k == len(s) - 1:
                at = k - 1 if x in ("(", "=", "{", "[", "{}") else k
                if at < 0 or not IDENT.match(s[at]) or (at > 0 and s[at - 1] in ("::", "operator")):
                    return
                kind = "function" if x == "(" else "constant"
                found.append((nspath, s[at], kind, anon, static))
                return

    def scope(i, nspath, anon, closes):
        stmt = []
        while i < len(toks):
            t = toks[i]
            if t == "}" and closes:
                return i + 1
            if t == "namespace" and not stmt:
                j, names = i + 1, []
                while toks[j] not in ("{", "="):
                    if toks[j] != "::":
                        names.append(toks[j])
                    j += 1
                if toks[j] == "=":
                    i = toks.index(";", j) + 1
                    continue
                i = scope(j + 1, nspath + names, anon or not names, True)
                continue
            if t == "extern" and not stmt and toks[i + 1] == '""' and toks[i + 2] == "{":
                i = scope(i + 3, nspath, anon, True)
                continue
            if t == ";":
                if stmt and stmt[0] != "}":
                    handle(stmt, nspath, anon)
                stmt = []
                i += 1
                continue
            if t == "{":
                end = skip_braces(i)
                head = stmt[: stmt.index("(")] if "(" in stmt else stmt
                is_type = any(k in head for k in ("struct", "class", "enum", "union")) and "=" not in head
                is_function = "(" in stmt and "=" not in head and not is_type
                if is_function or is_type:
                    handle(stmt + ["{"], nspath, anon)
                    stmt = [] if is_function else ["}"]
                else:
                    stmt.append("{}")
                i = end
                continue
            stmt.append(t)
            i += 1
        return i

    scope(0, [], False, False)
    return found


def sources(folder, suffix):
    for dirpath, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(suffix):
                yield os.path.join(dirpath, name)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    os.chdir(root)
    in_headers = collections.defaultdict(set)
    for folder in HEADER_FOLDERS:
        for header in sources(folder, ".h"):
            for nspath, name, _, _, _ in declarations(header):
                in_headers["::".join(nspath), name].add(header)
    faults = 0
    for library in LIBRARIES:
        local = collections.defaultdict(set)
        opened = collections.defaultdict(set)
        for path in sorted(sources(library, ".cpp")):
            code = strip(open(path, encoding="utf-8").read())
            for m in re.finditer(r"^using namespace ([\w:]+);", code, flags=re.M):
                opened[m.group(1)].add(path)
            for nspath, name, kind, anon, static in declarations(path):
                key = ("::".join(nspath), name)
                # Outside an anonymous namespace only statics and constants are file-local, and a
                # constant that a header declares is the definition of that header's name.
                if not (anon or static or (kind == "constant" and key not in in_headers)):
                    continue
                local[key].add(path)
        for (nspath, name), paths in sorted(local.items()):
            shown = nspath + "::" + name if nspath else name
            if len(paths) > 1:
                faults += 1
                print(f"{library}: {shown} is file-local in {len(paths)} files: {' '.join(sorted(paths))}")
            if nspath:
                continue
            for namespace, users in sorted(opened.items()):
                if (namespace, name) in in_headers:
                    faults += 1
                    print(f"{library}: {name} of {' '.join(sorted(paths))} is also {namespace}::{name}, "
                          f"which {' '.join(sorted(users))} open with `using namespace`")
    if faults:
        print(f"{faults} file-local names meet in a unity build: give them names of their own")
        return 1
    print("The file-local names of " + ", ".join(LIBRARIES) + " are unique (unity build)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
