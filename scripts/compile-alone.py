#!/usr/bin/env python3
"""Parses every source and header of the project on its own, as a check that each file includes
what it uses.

Usage: compile-alone.py BUILD_DIR JOBS

BUILD_DIR is a build configured without unity batches and precompiled headers (the test build has
both, and either one hides a missing include). Its compile_commands.json names every source; each
is parsed with -fsyntax-only, warnings as errors, and each header its own source does not include
first is parsed through a file that includes only it, with the flags of a source that includes it.
Ninja runs the parses, so a second run parses again only what changed. A passed parse is also
remembered with the digests of every file it read (QUOR_ALONE_CACHE, by default
~/.cache/quor-alone): ccache does not keep syntax-only runs, and other checkouts of the same
files then need not parse them again.
"""
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys

ROOTS = ("app", "bench", "core", "fuzz", "platform", "stage", "tests", "tools")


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

    # A header its own source includes first is parsed alone there; every other header is parsed
    # through a file that includes only it, with the flags of a source that includes it.
    texts = {rel: open(unit[0], encoding="utf-8", errors="replace").read() for rel, unit in units.items()}
    for root in ROOTS:
        for folder, _, files in os.walk(os.path.join(source, root)):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), source)
                include = '#include "%s"' % rel
                own = texts.get(rel[:-2] + ".cpp", "")
                if own.split("#include", 1)[-1].startswith(include[8:]):
                    continue
                users = [r for r, text in texts.items() if include in text]
                if not users:
                    continue
                users.sort(key=lambda r: (os.path.dirname(r) != os.path.dirname(rel), r))
                _, args, directory = units[users[0]]
                stub = os.path.join(out_dir, "headers", rel + ".cpp")
                os.makedirs(os.path.dirname(stub), exist_ok=True)
                text = include + "\n"
                if not os.path.exists(stub) or open(stub, encoding="utf-8").read() != text:
                    with open(stub, "w", encoding="utf-8") as f:
                        f.write(text)
                units[rel] = (stub, args, directory)

    lines = ["ninja_required_version = 1.10", "builddir = " + out_dir,
             "rule parse",
             "  command = cd $dir && %s %s --parse %s %s $out -- $args $in" % tuple(
                 shlex.quote(a) for a in (sys.executable, os.path.abspath(__file__), source, build)),
             "  depfile = $out.d", "  deps = gcc", "  description = parse $rel", ""]
    for rel in sorted(units):
        path, args, directory = units[rel]
        stamp = os.path.join(out_dir, "stamps", rel + ".ok")
        os.makedirs(os.path.dirname(stamp), exist_ok=True)
        lines += ["build %s: parse %s" % (ninja_escape(stamp), ninja_escape(path)),
                  "  dir = " + shlex.quote(directory),
                  "  args = " + " ".join(shlex.quote(a) for a in args).replace("$", "$$"),
                  "  rel = " + rel]
    with open(os.path.join(out_dir, "build.ninja"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("compile-alone: %d files" % len(units), flush=True)
    return subprocess.call(["ninja", "-C", out_dir, "-j", jobs, "-k", "0"])


def digest(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except OSError:
        return "-"


def parse(source, build, stamp, args):
    """One parse for Ninja: answered from the cache when every file it read is unchanged."""
    def portable(text):
        return text.replace(build, "@BUILD@").replace(source, "@SOURCE@")

    def local(text):
        return text.replace("@BUILD@", build).replace("@SOURCE@", source)

    compiler = os.stat(shutil.which(args[0]) or args[0])
    key = hashlib.sha256(("%s %d %d\n" % (portable(shlex.join(args)), compiler.st_size, compiler.st_mtime_ns))
                         .encode()).hexdigest()
    cache = os.environ.get("QUOR_ALONE_CACHE") or os.path.expanduser("~/.cache/quor-alone")
    entry = os.path.join(cache, key[:2], key)
    depfile = stamp + ".d"
    try:
        with open(entry, encoding="utf-8") as f:
            recorded = [line.rsplit(" ", 1) for line in f.read().splitlines()]
        if recorded and all(digest(local(path)) == sha for path, sha in recorded):
            with open(depfile, "w", encoding="utf-8") as f:
                f.write("%s: %s\n" % (stamp, " ".join(local(path) for path, _ in recorded)))
            open(stamp, "w").close()
            return 0
    except (OSError, ValueError):
        pass
    result = subprocess.call(args + ["-fsyntax-only", "-Werror", "-MD", "-MF", depfile])
    if result != 0:
        return result
    with open(depfile, encoding="utf-8") as f:
        deps = f.read().replace("\\\n", " ").split(":", 1)[1].split()
    deps = [os.path.normpath(dep) for dep in deps]
    os.makedirs(os.path.dirname(entry), exist_ok=True)
    with open(entry + ".tmp%d" % os.getpid(), "w", encoding="utf-8") as f:
        f.write("".join("%s %s\n" % (portable(dep), digest(dep)) for dep in deps))
    os.replace(entry + ".tmp%d" % os.getpid(), entry)
    open(stamp, "w").close()
    return 0


def ninja_escape(path):
    return path.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")


if __name__ == "__main__":
    if sys.argv[1] == "--parse":
        sys.exit(parse(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[6:]))
    sys.exit(main())
