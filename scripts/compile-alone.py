#!/usr/bin/env python3
"""Parses every source and header of the project on its own, as a check that each file includes
what it uses.

Usage: compile-alone.py BUILD_DIR JOBS

BUILD_DIR is a build configured without unity batches and precompiled headers (the test build has
both, and either one hides a missing include); only a source that includes GoogleTest's header
itself gets that one precompiled (SHARED). Its compile_commands.json names every source; each
is parsed with -fsyntax-only, warnings as errors, and each header its own source does not include
first is parsed through a file that includes only it, with the flags of a source that includes it.
A passed parse is remembered with the digests of every file it read (QUOR_ALONE_CACHE, by default
~/.cache/quor-alone): ccache does not keep syntax-only runs, and other checkouts of the same files
then need not parse them again. Ninja runs the clang of each parse left, with no interpreter
between: starting one for each of some 740 files cost a tenth of the parses.
"""
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys

ROOTS = ("app", "bench", "core", "fuzz", "platform", "stage", "tests", "tools")
# Library headers heavy enough to be worth precompiling for the sources that include them.
SHARED = ("<gtest/gtest.h>",)


def compile_args(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg in ("-c", "-MD", "-MMD") or arg == entry["file"]:
            pass
        else:
            kept.append(arg)
    return kept


def main():
    build, jobs = os.path.abspath(sys.argv[1]), sys.argv[2]
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    out_dir = os.path.join(build, "alone")
    os.makedirs(out_dir, exist_ok=True)

    # Sources of the tree (generated ones, moc and resources, are left to the real build).
    units = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(source + os.sep) or path.startswith(build + os.sep):
            continue
        rel = os.path.relpath(path, source)
        if rel.split(os.sep)[0] not in ROOTS:
            continue
        args = compile_args(entry)
        units.setdefault(rel, (path, args, entry["directory"]))

    # A source that includes one of the shared library headers itself, among its first lines, is
    # parsed with them precompiled. That hides nothing: the source sees all of such a header
    # whichever of its include lines brings it, and each project header it includes is parsed alone
    # without them as well (below).
    texts = {rel: open(unit[0], encoding="utf-8", errors="replace").read() for rel, unit in units.items()}
    shared = {rel: [h for h in SHARED if h in leading_includes(text)] for rel, text in texts.items()}

    # A header its own source includes first is parsed alone there, unless that source has headers
    # precompiled; every other header is parsed through a file that includes only it, with the
    # flags of a source that includes it.
    for root in ROOTS:
        for folder, _, files in os.walk(os.path.join(source, root)):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), source)
                include = '#include "%s"' % rel
                own = texts.get(rel[:-2] + ".cpp", "")
                if own.split("#include", 1)[-1].startswith(include[8:]) and not shared.get(rel[:-2] + ".cpp"):
                    continue
                users = [r for r, text in texts.items() if include in text]
                if not users:
                    continue
                users.sort(key=lambda r: (os.path.dirname(r) != os.path.dirname(rel), r))
                _, args, directory = units[users[0]]
                stub = os.path.join(out_dir, "headers", rel + ".cpp")
                write_if_changed(stub, include + "\n")
                units[rel] = (stub, args, directory)

    def portable(text):
        return text.replace(build, "@BUILD@").replace(source, "@SOURCE@")

    def local(text):
        return text.replace("@BUILD@", build).replace("@SOURCE@", source)

    # Named by what it holds, not where: other checkouts then find their parses in the cache.
    pchs, with_pch = {}, {}
    for rel, (path, args, directory) in units.items():
        if not shared.get(rel):
            continue
        text = "".join("#include %s\n" % h for h in shared[rel])
        key = hashlib.sha256((portable(shlex.join(args)) + "\n" + text).encode()).hexdigest()[:16]
        header = os.path.join(out_dir, "pch", key + ".h")
        write_if_changed(header, text)
        pchs[header + ".pch"] = (header, args, directory)
        with_pch[rel] = header + ".pch"

    # A unit passed before is skipped when every file its parse read is unchanged (by digest: other
    # checkouts of the same files have other times). Each file is hashed once for all units.
    cache = os.environ.get("QUOR_ALONE_CACHE") or os.path.expanduser("~/.cache/quor-alone")
    digests = {}

    def digest(path):
        if path not in digests:
            try:
                with open(path, "rb") as f:
                    digests[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                digests[path] = "-"
        return digests[path]

    compilers = {}

    def cache_entry(path, args):
        if args[0] not in compilers:
            st = os.stat(shutil.which(args[0]) or args[0])
            compilers[args[0]] = "%d %d" % (st.st_size, st.st_mtime_ns)
        text = "%s %s\n" % (portable(shlex.join(args + [path])), compilers[args[0]])
        key = hashlib.sha256(text.encode()).hexdigest()
        return os.path.join(cache, key[:2], key)

    def passed_before(entry):
        try:
            with open(entry, encoding="utf-8") as f:
                recorded = [line.rsplit(" ", 1) for line in f.read().splitlines()]
        except (OSError, ValueError):
            return False
        return bool(recorded) and all(len(r) == 2 and digest(local(r[0])) == r[1] for r in recorded)

    # Ninja runs the parses that are left; a second run in the same folder parses again only what
    # changed since, even without the cache.
    lines = ["ninja_required_version = 1.10", "builddir = " + out_dir,
             "rule parse",
             "  command = cd $dir && $args -fsyntax-only -Werror -MD -MF $out.d -MT $out $in && touch $out",
             "  depfile = $out.d", "  deps = gcc", "  description = parse $rel", "",
             "rule pch",
             "  command = cd $dir && $args -x c++-header $in -o $out -MD -MF $out.d -MT $out",
             "  depfile = $out.d", "  deps = gcc", "  description = precompile $in", ""]
    left, needed = {}, set()
    for rel in sorted(units):
        path, args, directory = units[rel]
        pch = with_pch.get(rel)
        if pch:
            args = args + ["-include-pch", pch]
        entry = cache_entry(path, args)
        if passed_before(entry):
            continue
        stamp = os.path.join(out_dir, "stamps", rel + ".ok")
        os.makedirs(os.path.dirname(stamp), exist_ok=True)
        left[stamp] = (entry, directory)
        if pch:
            needed.add(pch)
        lines += ["build %s: parse %s%s" % (ninja_escape(stamp), ninja_escape(path),
                                             " | " + ninja_escape(pch) if pch else ""),
                  "  dir = " + shlex.quote(directory),
                  "  args = " + ninja_args(args),
                  "  rel = " + rel]
    for pch in sorted(needed):
        header, args, directory = pchs[pch]
        lines += ["build %s: pch %s" % (ninja_escape(pch), ninja_escape(header)),
                  "  dir = " + shlex.quote(directory),
                  "  args = " + ninja_args(args)]
    with open(os.path.join(out_dir, "build.ninja"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("compile-alone: %d files, %d passed before unchanged" % (len(units), len(units) - len(left)),
          flush=True)
    if not left:
        return 0
    result = subprocess.call(["ninja", "-C", out_dir, "-j", jobs, "-k", "0"])

    # Each passed parse is remembered with the digests of the files it read, as Ninja kept them.
    deps = subprocess.run(["ninja", "-C", out_dir, "-t", "deps"] + list(left), capture_output=True,
                          text=True).stdout
    for block in deps.split("\n\n"):
        head, _, rest = block.strip().partition("\n")
        stamp = os.path.normpath(os.path.join(out_dir, head.split(":", 1)[0]))
        if stamp not in left or "(VALID)" not in head or not os.path.exists(stamp):
            continue
        entry, directory = left[stamp]
        files = [os.path.normpath(os.path.join(directory, line.strip())) for line in rest.splitlines()]
        os.makedirs(os.path.dirname(entry), exist_ok=True)
        with open(entry + ".tmp%d" % os.getpid(), "w", encoding="utf-8") as f:
            f.write("".join("%s %s\n" % (portable(dep), digest(dep)) for dep in files))
        os.replace(entry + ".tmp%d" % os.getpid(), entry)
    return result


def leading_includes(text):
    """What the include lines at the head of a file name, before its first other line."""
    found, in_comment = set(), False
    for line in text.splitlines():
        line = line.split("//", 1)[0].strip()
        if in_comment:
            in_comment = "*/" not in line
        elif line.startswith("/*"):
            in_comment = "*/" not in line
        elif line.startswith("#include"):
            found.add(line[len("#include"):].strip())
        elif line:
            break
    return found


def write_if_changed(path, text):
    """Writes a generated file only when its text differs, so that Ninja keeps what it made of it."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def ninja_args(args):
    return " ".join(shlex.quote(a) for a in args).replace("$", "$$")


def ninja_escape(path):
    return path.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")


if __name__ == "__main__":
    sys.exit(main())
