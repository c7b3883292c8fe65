#!/usr/bin/env python3
"""The resident host over a shell, side by side with a tmux pane on the same
machine in one run: 50 MB of cat output, keystroke echo latency, idle CPU
and resident memory.  Each runs on a pseudo-terminal of 80 x 25 whose
output this script reads and throws away, as a fast terminal would.

    python3 bench/resident_shell.py [--mb 50] [--idle 60] build-rel/veldrix /M
    python3 bench/resident_shell.py build-rel/bench_resident_shell_host

The host is any command that runs $SHELL as its interrupted program:
`veldrix /M`, or bench_resident_shell_host (the same host with a minimal
program side)."""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
TMUX = ["tmux", "-L", "veldrix-bench", "-f", "/dev/null"]


def spawn(argv, env):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.execvpe(argv[0], argv, env)
    return pid, fd


def drain(fd, seconds, until=None):
    """Reads and drops output for up to seconds; returns what matched."""
    end = time.monotonic() + seconds
    seen = b""
    while time.monotonic() < end:
        r, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
        if not r:
            continue
        try:
            data = os.read(fd, 1 << 16)
        except OSError:
            return seen, True
        if not data:
            return seen, True
        if until is not None:
            seen = (seen + data)[-4096:]
            if until(seen):
                return seen, False
    return seen, False


def wait_exit(pid, fd, seconds):
    drain(fd, seconds)
    end = time.monotonic() + 5
    while time.monotonic() < end:
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            return
        drain(fd, 0.05)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)


def script(directory, name, body):
    path = os.path.join(directory, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)
    return path


def launchers(host, directory):
    env = dict(os.environ, TERM="xterm-256color")

    def ours(shell_script):
        return spawn(host, dict(env, SHELL=shell_script))

    def tmux(shell_script):
        return spawn(TMUX + ["new-session", "-x", str(COLUMNS), "-y", str(ROWS), shell_script], env)

    return [("resident host", ours), ("tmux", tmux)]


def throughput(launch, directory, big):
    out = os.path.join(directory, "cat-time")
    sh = script(directory, "cat.sh",
                f'a=$(date +%s.%N); cat "{big}"; b=$(date +%s.%N); echo "$a $b" > "{out}"\n')
    pid, fd = launch(sh)
    wait_exit(pid, fd, 600)
    with open(out) as f:
        a, b = map(float, f.read().split())
    os.unlink(out)
    return b - a


def latency(launch, directory, keys):
    sh = script(directory, "echo.sh", "exec cat\n")
    pid, fd = launch(sh)
    drain(fd, 2.0)  # started, and the hot key's quiet second over
    times = []
    for i in range(keys):
        ch = b"x" if i % 2 else b"y"
        t0 = time.monotonic()
        os.write(fd, ch)
        _, ended = drain(fd, 2.0, until=lambda seen, ch=ch: ch in seen)
        times.append((time.monotonic() - t0) * 1000)
        drain(fd, 0.01)
        if ended:
            break
    os.write(fd, b"\x04")
    wait_exit(pid, fd, 2)
    times.sort()
    return statistics.median(times), times[int(len(times) * 0.95) - 1]


def cpu_ticks(pids):
    total = 0
    for p in pids:
        with open(f"/proc/{p}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    return total / os.sysconf("SC_CLK_TCK")


def rss_kb(pids):
    total = 0
    for p in pids:
        with open(f"/proc/{p}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    total += int(line.split()[1])
    return total


def idle(name, launch, directory, seconds):
    sh = script(directory, "idle.sh", "exec sleep 100000\n")
    pid, fd = launch(sh)
    drain(fd, 2.0)
    pids = [pid]
    if name == "tmux":
        server = subprocess.run(TMUX + ["display", "-p", "#{pid}"], capture_output=True, text=True).stdout.strip()
        pids.append(int(server))
    rss = rss_kb(pids)
    before = cpu_ticks(pids)
    drain(fd, seconds)
    used = cpu_ticks(pids) - before
    if name == "tmux":
        subprocess.run(TMUX + ["kill-server"], capture_output=True)
    else:
        os.kill(pid, signal.SIGTERM)
    wait_exit(pid, fd, 2)
    return used / seconds * 100, rss


def nano_idle(seconds):
    if not shutil.which("nano"):
        return None
    pid, fd = spawn(["nano"], dict(os.environ, TERM="xterm-256color"))
    drain(fd, 1.0)
    before = cpu_ticks([pid])
    drain(fd, seconds)
    used = cpu_ticks([pid]) - before
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return used / seconds * 100


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("host", nargs="+")
    ap.add_argument("--mb", type=int, default=50)
    ap.add_argument("--idle", type=int, default=60)
    ap.add_argument("--keys", type=int, default=200)
    args = ap.parse_args()
    if not shutil.which(args.host[0]):
        ap.error(f"{args.host[0]}: no such program")
    with tempfile.TemporaryDirectory() as d:
        big = os.path.join(d, "big.txt")
        line = b"".join(b"\x1b[3%dmline %06d of coloured text, to fill a row \xe2\x94\x80\xe2\x82\xac\x1b[0m\n" % (i % 8, i)
                        for i in range(1000))
        with open(big, "wb") as f:
            written = 0
            while written < args.mb << 20:
                f.write(line)
                written += len(line)
        print(f"{args.mb} MB of cat output, keystroke echo over {args.keys} keys, idle over {args.idle} s")
        print(f"{'':16} {'cat s':>8} {'echo ms med':>12} {'p95':>6} {'idle CPU %':>11} {'RSS KB':>8}")
        for name, launch in launchers(args.host, d):
            t = throughput(launch, d, big)
            med, p95 = latency(launch, d, args.keys)
            cpu, rss = idle(name, launch, d, args.idle)
            print(f"{name:16} {t:8.2f} {med:12.2f} {p95:6.2f} {cpu:11.3f} {rss:8d}")
        n = nano_idle(args.idle)
        if n is not None:
            print(f"{'nano':16} {'':8} {'':12} {'':6} {n:11.3f}")


if __name__ == "__main__":
    main()
