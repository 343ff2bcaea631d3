#!/usr/bin/env python3
"""Names that a unity build makes meet silently.

  scripts/unity-clashes.py <unity build folder> <non-unity build folder> [target...]

The unity build folder only needs to be configured (-DPARVELA_UNITY=ON): its batch files list which
sources share a unit (of the targets named, or of every target). The other folder holds a finished build of the same sources with one object per
file; nothing is built here. Reported, per batch:
  - a function with internal linkage (nm: t) whose name another file of the batch also defines with
    other parameters (t or T): in one unit they overload each other, and a call may pick the other
    file's function where the shipped build calls its own;
  - a file-scope `using namespace` in a file that is not the last of its batch: it reaches the files
    after it.
Names alike with the same parameters are left to the compiler (a redefinition is an error). nm sees
only functions the optimiser kept: read a build at -O0 for every one. Exit status 1 when something
is reported.
"""
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

USING_DIRECTIVE = re.compile(r"^\s*using\s+namespace\s+[\w:]+\s*;", re.M)
# Compiler-made locals every object has: constructors of statics, clones, lambdas.
NOISE = re.compile(r"_GLOBAL__|__static_initialization|__tcf_|\{lambda|\{unnamed|_sub_I_|__cxx_global")


def batches(unity_dir):
    """(unit file, [sources in order]) for every batch under the unity build folder."""
    out = []
    for root, _dirs, files in os.walk(unity_dir):
        if os.path.basename(root) != "Unity":
            continue
        for name in sorted(files):
            if not re.fullmatch(r"unity_\d+_cxx\.cxx", name):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                sources = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
            out.append((path, [os.path.realpath(s) for s in sources]))
    return out


def objects(build_dir):
    """Source -> object of the non-unity build, from its compile_commands.json."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    out = {}
    for c in commands:
        obj = c.get("output")
        if obj is None:
            m = re.search(r"-o\s+(\S+)", c.get("command", ""))
            obj = m.group(1) if m else None
        if obj:
            out[os.path.realpath(c["file"])] = os.path.join(c["directory"], obj)
    return out


def split_signature(sym):
    """'int ns::(anonymous namespace)::f(int) [clone .isra.0]' -> ('ns::f', 'ns::f(int)')."""
    sym = re.sub(r" \[clone [^\]]*\]", "", sym)
    sym = sym.replace("(anonymous namespace)::", "")
    depth = 0
    start = 0  # after a function template's return type
    for i, ch in enumerate(sym):
        if ch == "(" and depth == 0 and not sym[:i].endswith("operator"):
            name = sym[start:i]
            return name, name + sym[i:]
        if ch in "<(":
            depth += 1
        elif ch in ">)" and depth > 0 and not sym[:i].endswith("operator-"):
            depth -= 1
        elif ch == " " and depth == 0:
            start = i + 1
    return None, None


def functions(obj):
    """{name: {(signature, linkage)}} of the functions the object defines."""
    res = subprocess.run(["nm", "-C", "--defined-only", obj], capture_output=True, text=True, check=True)
    out = defaultdict(set)
    for line in res.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) != 3 or parts[1] not in ("t", "T") or NOISE.search(parts[2]):
            continue
        name, sig = split_signature(parts[2])
        # The library's instantiations for a file's own types: not names the file chose.
        if name and not name.startswith(("std::", "__gnu_cxx::")):
            out[name].add((sig, parts[1]))
    return out


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    unity_dir, plain_dir, targets = argv[1], argv[2], set(argv[3:])
    objs = objects(plain_dir)
    reports = 0
    found = [(unit, sources) for unit, sources in batches(unity_dir)
             if not targets or os.path.basename(os.path.dirname(os.path.dirname(unit)))[:-len(".dir")] in targets]
    if not found:
        print(f"no unity batches under {unity_dir}: configure it with -DPARVELA_UNITY=ON", file=sys.stderr)
        return 2
    for unit, sources in found:
        label = os.path.relpath(unit, unity_dir)
        per_name = defaultdict(lambda: defaultdict(set))  # name -> source -> {(sig, linkage)}
        for src in sources:
            obj = objs.get(src)
            if obj is None or not os.path.exists(obj):
                print(f"{label}: no object for {src} in {plain_dir}", file=sys.stderr)
                reports += 1
                continue
            for name, defs in functions(obj).items():
                per_name[name][src] |= defs
        for name, by_src in sorted(per_name.items()):
            if len(by_src) < 2:
                continue
            internal = any(link == "t" for defs in by_src.values() for _sig, link in defs)
            sigs = {sig for defs in by_src.values() for sig, _link in defs}
            if internal and len(sigs) > 1:
                reports += 1
                print(f"{label}: {name} meets in one unit")
                for src, defs in sorted(by_src.items()):
                    for sig, link in sorted(defs):
                        print(f"    {link} {sig}    {os.path.relpath(src)}")
        for src in sources[:-1]:
            with open(src, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in USING_DIRECTIVE.finditer(text):
                # Only a directive at namespace scope leaks; one inside a function body is indented
                # deeper than the file's namespace-level code (four spaces or more).
                if re.match(r"^ {4,}|^\t", m.group(0)):
                    continue
                reports += 1
                line = text.count("\n", 0, m.start()) + 1
                print(f"{label}: {os.path.relpath(src)}:{line}: '{m.group(0).strip()}' reaches the files after it")
    print(f"{reports} report(s) over {len(found)} batches", file=sys.stderr)
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
