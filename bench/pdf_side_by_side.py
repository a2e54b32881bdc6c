#!/usr/bin/env python3
"""Builds of duskplan side by side: --pdf with a full table and with an empty progs.txt, each build in
turn in every round, each run's processor time, peak memory and page faults read from the finished
child. Prints the medians. Build each variant, copy its program aside, then:
    bench/pdf_side_by_side.py BUILD/bench/bench_duskplan RUNS NAME=PROGRAM [NAME=PROGRAM ...]"""
import os, shutil, statistics, subprocess, sys, tempfile
bench, runs = sys.argv[1], int(sys.argv[2])
variants = dict(a.split('=') for a in sys.argv[3:])
work = tempfile.mkdtemp()
quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
full = os.path.join(work, "full"); empty = os.path.join(work, "empty")
subprocess.run([bench, "--write-full-guide", full], check=True, **quiet)
os.makedirs(empty); shutil.copy(os.path.join(full, "channels.txt"), empty); open(os.path.join(empty, "progs.txt"), "w").close()
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
cases = {}
for v, binary in variants.items():
    for case, src in (("full", full), ("empty", empty)):
        d = os.path.join(work, f"{v}_{case}"); shutil.copytree(src, d); shutil.copy(binary, os.path.join(d, "duskplan"))
        cases[(v, case)] = d
res = {k: [] for k in cases}
for r in range(runs + 1):
    for k, d in cases.items():
        child = subprocess.Popen([os.path.join(d, "duskplan"), "--pdf", os.path.join(d, "g.pdf"), "--start", "first"], cwd=d, env=env, **quiet)
        _, status, u = os.wait4(child.pid, 0)
        if status != 0: sys.exit(f"failed {k}")
        if r > 0: res[k].append(((u.ru_utime + u.ru_stime) * 1000, u.ru_maxrss / 1024, u.ru_minflt))
for k, v in res.items():
    print(f"{k[0]:8} {k[1]:6} cpu {statistics.median(x[0] for x in v):7.1f} ms  peak {statistics.median(x[1] for x in v):6.1f} MB  faults {statistics.median(x[2] for x in v):7.0f}")
shutil.rmtree(work)
