#!/usr/bin/env python3
"""Times whole processes, each started N times in turn with its peer, without a shell around them:
the clock is read just before the fork and just after the wait, and the CPU time is the child's own.
Prints each command's minimum and median wall time, its median CPU time, and the median of the
ratios of the rounds (a command over the peer, the last one named), which a shared machine's load
swings least. Several commands before the peer run in the same rounds: a build before and after a
change meet the same load. Each round starts with the next command in turn, so that every command
takes every place in the rounds alike.

    bench/tempi.py [-n N] [--pipe] [--env NAME=VALUE ...] -- COMMAND ... [-- COMMAND ...] -- PEER ...
Each command's standard output and error go to /dev/null; with --pipe both go into one pipe that
this script reads until its end, as a program started from a terminal or a shell pipeline writes:
every write then reaches a reader that wakes for it, and the clock stops when the output has ended
and the process has been waited for. On a shared machine, run it under `taskset -c CPUS`: every
command inherits the same cores.
"""
import argparse
import os
import statistics
import sys
import time


def una(argv, env, tubo=False):
    if tubo:
        lettura, nulla = os.pipe()
    else:
        lettura, nulla = -1, os.open(os.devnull, os.O_WRONLY)
    t0 = time.perf_counter_ns()
    pid = os.posix_spawnp(argv[0], argv, env, file_actions=[
        (os.POSIX_SPAWN_DUP2, nulla, 1), (os.POSIX_SPAWN_DUP2, nulla, 2)])
    os.close(nulla)
    if tubo:
        while os.read(lettura, 65536):
            pass
        os.close(lettura)
    _, stato, uso = os.wait4(pid, 0)
    t1 = time.perf_counter_ns()
    if os.waitstatus_to_exitcode(stato) != 0:
        sys.exit(f"{argv[0]} ended with {os.waitstatus_to_exitcode(stato)}")
    return (t1 - t0) / 1e6, (uso.ru_utime + uso.ru_stime) * 1000


def nomi_distinti(programmi):
    """Each program by its name, and two builds of one program by as many of their folders as tell
    them apart: build-rel/bin/Parvela beside before/bin/Parvela, not bin/Parvela twice."""
    parti = [os.path.abspath(p).split(os.sep) for p in programmi]
    nomi = []
    for i, a in enumerate(parti):
        k = 1
        while k < len(a) and any(j != i and b[-k:] == a[-k:] for j, b in enumerate(parti)):
            k += 1
        nomi.append(os.path.join(*a[-k:]))
    return nomi


def main():
    a = argparse.ArgumentParser()
    a.add_argument("-n", type=int, default=21)
    a.add_argument("--pipe", action="store_true")
    a.add_argument("--env", action="append", default=[])
    a.add_argument("comandi", nargs=argparse.REMAINDER)
    o = a.parse_args()
    parti, corrente = [], None
    for x in o.comandi:
        if x == "--":
            corrente = []
            parti.append(corrente)
        elif corrente is not None:
            corrente.append(x)
    if len(parti) < 2 or not all(parti):
        sys.exit("two commands or more, each after --; the last is the peer")
    env = dict(os.environ)
    for e in o.env:
        k, _, v = e.partition("=")
        env[k] = v
    for p in parti:  # a first run of each, not counted: files and libraries in memory
        una(p, env, o.pipe)
    tempi = [[] for _ in parti]
    # Each round starts one command further on: a process started right after another meets its
    # caches and the scheduler differently, and no command may always take the same place.
    for giro in range(o.n):
        for k in range(len(parti)):
            i = (giro + k) % len(parti)
            tempi[i].append(una(parti[i], env, o.pipe))
    with open("/proc/loadavg") as f:
        carico = " ".join(f.read().split()[:3])
    print(f"load {carico}, {o.n} {'pairs' if len(parti) == 2 else 'rounds'}, output to {'a pipe' if o.pipe else '/dev/null'}")
    nomi = nomi_distinti([p[0] for p in parti])
    largo = max([14] + [len(n) for n in nomi] + [len(n) + 6 for n in nomi[:-1] if len(parti) > 2])
    for nome, t in zip(nomi, tempi):
        muro = [x[0] for x in t]
        cpu = [x[1] for x in t]
        print(f"{nome:>{largo}}: wall min {min(muro):7.1f} ms, median {statistics.median(muro):7.1f} ms; "
              f"CPU median {statistics.median(cpu):7.1f} ms")
    pari = tempi[-1]
    for nome, t in zip(nomi[:-1], tempi[:-1]):
        rapporti = [x[0] / y[0] for x, y in zip(t, pari)]
        nome = "ratio" if len(parti) == 2 else f"{nome} ratio"
        print(f"{nome:>{largo}}: paired median {statistics.median(rapporti):.2f}, "
              f"of minima {min(x[0] for x in t) / min(y[0] for y in pari):.2f}, "
              f"of CPU medians {statistics.median(x[1] for x in t) / statistics.median(y[1] for y in pari):.2f}")


if __name__ == "__main__":
    main()
