#!/usr/bin/env python3
"""duskplan --pdf with full and empty files, side by side: alternating runs, each process's processor
time (user + system) read to the microsecond from the finished child, where /usr/bin/time counts in
10 ms steps. Prints the medians and the two ratios the start-up goals are set in;
both against the same empty run: the usual channels.txt and an empty progs.txt.
    bench/pdf_processor_time.py BUILD_FOLDER [RUNS]   (BUILD_FOLDER with the benchmarks built)"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

build = os.path.realpath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 31
work = tempfile.mkdtemp()
folders = {name: os.path.join(work, name) for name in ("full", "empty", "full_channels")}
bench = os.path.join(build, "bench", "bench_duskplan")
quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
subprocess.run([bench, "--write-full-guide", folders["full"]], check=True, **quiet)
subprocess.run([bench, "--write-full-channels", folders["full_channels"]], check=True, **quiet)
os.makedirs(folders["empty"])
shutil.copy(os.path.join(folders["full"], "channels.txt"), folders["empty"])
shutil.copy(os.path.join(folders["full"], "progs.txt"), folders["full_channels"])
open(os.path.join(folders["empty"], "progs.txt"), "w").close()
for folder in folders.values():
    shutil.copy(os.path.join(build, "duskplan"), folder)

env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
times = {name: [] for name in folders}
for run in range(runs + 1):  # the first round only warms the disk cache
    for name, folder in folders.items():
        child = subprocess.Popen([os.path.join(folder, "duskplan"), "--pdf", os.path.join(folder, "guide.pdf")],
                                 cwd=folder, env=env, **quiet)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit(f"duskplan --pdf failed in {folder}")
        if run > 0:
            times[name].append((usage.ru_utime + usage.ru_stime) * 1000)
shutil.rmtree(work)

median = {name: statistics.median(values) for name, values in times.items()}
for name, value in median.items():
    print(f"{name:15} processor time median {value:6.1f} ms")
print(f"--pdf, full table / empty progs.txt:       {median['full'] / median['empty']:.2f}   (goal 1.2)")
print(f"--pdf, both files full / empty progs.txt:  {median['full_channels'] / median['empty']:.2f}   (goal 1.5)")
print("load after the runs:", " ".join(open("/proc/loadavg").read().split()[:3]))
