#!/usr/bin/env python3
"""What one echoed key costs the resident host, beside tmux, in one
interleaved run: the host's CPU time per key (perf stat's task-clock of its
processes, tmux's server and client together), its context switches and
system calls per key (the kernel's syscall tracepoints: strace slows each
call enough to change which reads find data), and the echo's median
latency.  CPU and system calls are what the machine's load moves least;
the latency is the same measure as bench/resident_shell.py's.  The shell
is `exec cat` in an 80x25 pty; each key waits for its echo, as there.

    python3 bench/echo_per_key.py [--keys 300] [--rounds 3]
        [--before OLD-VELDRIX] build-rel/veldrix

Needs perf (scripts/setup.sh --peers)."""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resident_shell as rs  # noqa: E402


def type_keys(fd, keys):
    times = []
    for i in range(keys):
        ch = b"x" if i % 2 else b"y"
        t0 = time.monotonic()
        os.write(fd, ch)
        rs.drain(fd, 2.0, until=lambda seen, ch=ch: ch in seen)
        times.append((time.monotonic() - t0) * 1000)
        rs.drain(fd, 0.002)
    return times


def measured(c, directory, keys, tool):
    """Starts the contender over `exec cat`, types keys under tool(pids,
    out) and returns (echo times, the tool's output file)."""
    sh = rs.script(directory, "echo.sh", "exec cat\n")
    pid, fd = rs.spawn(c.argv_for(sh), c.env(sh))
    rs.drain(fd, 2.5)  # started, and the hot key's quiet second over
    out = os.path.join(directory, "measure.txt")
    p = subprocess.Popen(tool(c.host_pids(pid), out), stderr=subprocess.DEVNULL)
    time.sleep(0.5)  # attached
    times = type_keys(fd, keys)
    p.send_signal(signal.SIGINT)
    p.wait()
    os.write(fd, b"\n\x04")
    rs.reap(pid, fd)
    c.stop()
    return times, out


# The calls either host makes per key; the total counts every call.
NAMED_CALLS = ("read", "write", "readv", "writev", "ppoll", "poll", "ioctl", "epoll_wait")
EVENTS = ["task-clock", "context-switches", "raw_syscalls:sys_enter"] + [
    "syscalls:sys_enter_" + n for n in NAMED_CALLS]


def perf_stat(pids, out):
    return ["perf", "stat", "-x", ",", "-o", out, "-e", ",".join(EVENTS), "-p", ",".join(map(str, pids))]


def read_perf(path):
    got = {}
    for line in open(path):
        f = line.strip().split(",")
        if len(f) > 3 and f[0] and f[0][0].isdigit():
            got[f[2]] = float(f[0])
    return got


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("veldrix")
    ap.add_argument("--before")
    ap.add_argument("--keys", type=int, default=300)
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    cs = [c for c in rs.contenders(os.path.abspath(args.veldrix),
                                   os.path.abspath(args.before) if args.before else None)
          if c.name != "bare pty"]
    got = {c.name: [] for c in cs}
    echo = {c.name: [] for c in cs}
    with tempfile.TemporaryDirectory() as d:
        for r in range(args.rounds):
            order = cs[r % len(cs):] + cs[:r % len(cs)]
            print("round %d of %d: %s" % (r + 1, args.rounds, ", ".join(c.name for c in order)), file=sys.stderr)
            for c in order:
                times, out = measured(c, d, args.keys, perf_stat)
                got[c.name].append({k: v / args.keys for k, v in read_perf(out).items()})
                echo[c.name].append(statistics.median(times))

    def per_key(n, event):
        return statistics.median(g.get(event, float("nan")) for g in got[n])

    load = open("/proc/loadavg").read().split()[:3]
    print(f"{args.keys} keys, {args.rounds} rounds in rotating order, medians; ratio to tmux; "
          f"{os.cpu_count()} cores, load average {' '.join(load)} at the end")
    print()
    print("| | host CPU per key (us) | ratio | context switches per key | system calls per key | echo median (ms) | ratio |")
    print("|---|---|---|---|---|---|---|")
    for c in cs:
        n = c.name
        cpu, tmux_cpu = per_key(n, "task-clock") * 1000, per_key("tmux", "task-clock") * 1000
        ms, tmux_ms = statistics.median(echo[n]), statistics.median(echo["tmux"])
        named = [(per_key(n, "syscalls:sys_enter_" + k), k) for k in NAMED_CALLS]
        calls = ", ".join("%s %.1f" % (k, v) for v, k in sorted(named, reverse=True) if v >= 0.05)
        print("| %s | %.1f | %.2f | %.2f | %.1f (%s) | %.3f | %.2f |" % (
            n, cpu, cpu / tmux_cpu, per_key(n, "context-switches"), per_key(n, "raw_syscalls:sys_enter"), calls,
            ms, ms / tmux_ms))


if __name__ == "__main__":
    main()
