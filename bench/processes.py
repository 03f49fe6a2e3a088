"""Whole-process figures for the run scripts: commands run in turn, interleaved, several
repetitions, each reported as the median wall time and the median peak resident memory.
BENCH_CPUS (e.g. 0-3) pins every command to those cores. The run scripts import it from the top of
the checkout: from bench.processes import compare."""
import os
import signal
import statistics
import subprocess
import tempfile
import time

PIN = ["taskset", "-c", os.environ["BENCH_CPUS"]] if os.environ.get("BENCH_CPUS") else []


class Until:
    """A command that runs until it is stopped (a server): timed until it prints a line starting
    with `ready`, then ended with SIGINT."""

    def __init__(self, command, ready):
        self.command, self.ready = command, ready


def _run_until_ready(until, figure):
    start = time.perf_counter()
    timer = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", figure.name] + PIN + until.command,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    for line in timer.stdout:
        if line.startswith(until.ready):
            break
    else:
        raise RuntimeError(f"{until.command} ended before printing {until.ready!r}")
    wall = time.perf_counter() - start
    # GNU time ignores SIGINT while it waits; the signal goes to the command it started.
    with open(f"/proc/{timer.pid}/task/{timer.pid}/children") as children:
        os.kill(int(children.read().split()[0]), signal.SIGINT)
    timer.stdout.read()
    timer.wait()
    return wall


def _run_once(command):
    """Wall seconds and peak resident KiB of one run; its output is dropped. The peak comes from
    GNU time, a small process that starts the command: a child forked from Python would count
    Python's own pages in its peak."""
    with tempfile.NamedTemporaryFile("r") as figure:
        if isinstance(command, Until):
            return _run_until_ready(command, figure), int(figure.read().split()[-1])
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", figure.name] + PIN + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        return wall, int(figure.read().split()[-1])


def compare(commands, repetitions=9, prepare=None):
    """{name: (median seconds, median peak KiB)} for {name: argv or Until}, runs interleaved;
    prepare(repetition), when given, runs before each repetition (fresh inputs)."""
    runs = {name: [] for name in commands}
    for repetition in range(repetitions):
        if prepare:
            prepare(repetition)
        for name, command in commands.items():
            runs[name].append(_run_once(command))
    return {name: (statistics.median(w for w, _ in r), statistics.median(k for _, k in r))
            for name, r in runs.items()}


def print_table(figures, peer):
    """One line per command: time, peak memory, and both as a ratio to `peer`'s."""
    peer_wall, peer_kib = figures[peer]
    print(f"{'':28} {'time':>10} {'peak RSS':>10} {'time ratio':>11} {'RSS ratio':>10}")
    for name, (wall, kib) in figures.items():
        print(f"{name:28} {wall * 1000:7.1f} ms {kib / 1024:6.1f} MiB {wall / peer_wall:10.2f}x "
              f"{kib / peer_kib:9.2f}x")
