#!/usr/bin/env python3
"""The resident host over a shell, side by side with tmux and a bare
pseudo-terminal in one interleaved run: a cat of varied text until the
shell is back, drained by a fast reader and behind xterm under Xvfb; the
host's CPU during the fast cat; keystroke echo latency; the pop-up from the
hot key to its frame, swapping through EMS and to disk (/S=); idle CPU and
resident memory.  Every figure is the median over the rounds, the
contenders taking turns in rotating order; all run on 80 x 25.

    python3 bench/resident_shell.py [--mb 50] [--rounds 5] [--idle 10]
        [--before OLD-VELDRIX] [--no-xterm] [--only cat,xterm,echo,popup]
        build-rel/veldrix

--before adds an older build of the program as one more contender, for a
before-and-after in the same run."""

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
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import varied_text  # noqa: E402

ROWS, COLUMNS = 25, 80
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
HOT_KEY, ALT_Q = b"\x1b\x05", b"\x1bq"


def spawn(argv, env):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.execvpe(argv[0], argv, env)
    return pid, fd


def drain(fd, seconds, until=None, quiet=None):
    """Reads and drops output for up to seconds, or until until(seen) or
    quiet seconds without output.  Returns (time of the last output, ended)."""
    end = time.monotonic() + seconds
    seen = b""
    last = None
    while True:
        left = end - time.monotonic()
        if left <= 0:
            return last, False
        r, _, _ = select.select([fd], [], [], min(left, quiet) if quiet else left)
        if not r:
            if quiet:
                return last, False
            continue
        try:
            data = os.read(fd, 1 << 16)
        except OSError:
            return last, True
        if not data:
            return last, True
        last = time.monotonic()
        if until is not None:
            seen = (seen + data)[-4096:]
            if until(seen):
                return last, False


def reap(pid, fd, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        drain(fd, 0.05)
    else:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    os.close(fd)


def script(directory, name, body):
    path = os.path.join(directory, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)
    return path


def cpu_seconds(pids):
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / CLOCK_TICKS


def rss_kb(pids):
    total = 0
    for p in pids:
        with open(f"/proc/{p}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    total += int(line.split()[1])
    return total


class Contender:
    """A way to run a shell script as the shell: its command line, and the
    processes that make up the host once it runs."""

    def __init__(self, name, argv_for, tmux_socket=None):
        self.name, self.argv_for, self.tmux_socket = name, argv_for, tmux_socket

    def env(self, shell_script):
        return dict(os.environ, TERM="xterm-256color", SHELL=shell_script, LANG="C.UTF-8")

    def stop(self):
        """A tmux server left behind keeps its first shell for the next session."""
        if self.tmux_socket:
            subprocess.run(["tmux", "-L", self.tmux_socket, "kill-server"], capture_output=True)

    def host_pids(self, pid):
        if self.name == "bare pty":
            return []
        pids = [pid]
        if self.tmux_socket:
            server = subprocess.run(["tmux", "-L", self.tmux_socket, "display", "-p", "#{pid}"],
                                    capture_output=True, text=True).stdout.strip()
            if server:
                pids.append(int(server))
        return pids


def contenders(veldrix, before):
    sock = "veldrix-bench-%d" % os.getpid()
    out = [Contender("bare pty", lambda sh: [sh]),
           Contender("Veldrix /M", lambda sh: [veldrix, "/M"]),
           Contender("tmux", lambda sh: ["tmux", "-L", sock, "-f", "/dev/null", "new-session", "-x", str(COLUMNS),
                                         "-y", str(ROWS), sh], tmux_socket=sock)]
    if before:
        out.insert(2, Contender("Veldrix before", lambda sh: [before, "/M"]))
    return out


def cat_script(directory, big):
    return script(directory, "cat.sh",
                  f': > "{directory}/ready"\nsleep 0.3\n'
                  f'a=$(date +%s.%N); cat "{big}"; b=$(date +%s.%N)\n'
                  f'echo "$a $b" > "{directory}/took.tmp"; mv "{directory}/took.tmp" "{directory}/took"\n'
                  f'sleep 0.3\n')


def read_took(directory):
    with open(os.path.join(directory, "took")) as f:
        a, b = map(float, f.read().split())
    for name in ("took", "ready"):
        try:
            os.unlink(os.path.join(directory, name))
        except FileNotFoundError:
            pass
    return b - a


def cat_fast(c, directory, big):
    """Seconds of the cat and the host's CPU seconds meanwhile."""
    sh = cat_script(directory, big)
    pid, fd = spawn(c.argv_for(sh), c.env(sh))
    ready, took = os.path.join(directory, "ready"), os.path.join(directory, "took")
    before = None
    pids = []
    deadline = time.monotonic() + 600
    while not os.path.exists(took) and time.monotonic() < deadline:
        _, ended = drain(fd, 0.02)
        if ended:
            break
        if before is None and os.path.exists(ready):
            pids = c.host_pids(pid)
            before = cpu_seconds(pids)
    cpu = cpu_seconds(pids) - (before or 0)
    drain(fd, 5, quiet=1.0)
    reap(pid, fd)
    c.stop()
    return read_took(directory), cpu


def cat_xterm(c, directory, big, display):
    sh = cat_script(directory, big)
    env = dict(c.env(sh), DISPLAY=display)
    # xterm sets SHELL to a login shell of /etc/shells: the script is given
    # again inside.
    p = subprocess.Popen(["xterm", "-geometry", "%dx%d" % (COLUMNS, ROWS), "-e", "env", "SHELL=" + sh]
                         + c.argv_for(sh), env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        p.wait(600)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    c.stop()
    return read_took(directory)


def echo_ms(c, directory, keys):
    sh = script(directory, "echo.sh", "exec cat\n")
    pid, fd = spawn(c.argv_for(sh), c.env(sh))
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
    # The line typed so far, then the end of the input.
    os.write(fd, b"\n\x04")
    reap(pid, fd)
    c.stop()
    return statistics.median(times)


def popup_ms(veldrix, directory, options, times=10):
    """The hot key to the last byte of the pop-up's frame."""
    sh = script(directory, "idle.sh", "exec sleep 100000\n")
    env = dict(os.environ, TERM="xterm-256color", SHELL=sh, LANG="C.UTF-8", HOME=directory)
    pid, fd = spawn([veldrix, "/M"] + options, env)
    drain(fd, 2.0)
    got = []
    for _ in range(times):
        t0 = time.monotonic()
        os.write(fd, HOT_KEY)
        last, _ = drain(fd, 3.0, quiet=0.15)
        if last is not None:
            got.append((last - t0) * 1000)
        os.write(fd, ALT_Q)
        drain(fd, 1.0, quiet=0.2)
    os.kill(pid, signal.SIGTERM)
    reap(pid, fd)
    return statistics.median(got) if got else float("nan")


def idle(c, directory, seconds):
    sh = script(directory, "idle.sh", "exec sleep 100000\n")
    pid, fd = spawn(c.argv_for(sh), c.env(sh))
    drain(fd, 2.0)
    pids = c.host_pids(pid)
    rss = rss_kb(pids)
    before = cpu_seconds(pids)
    drain(fd, seconds)
    used = cpu_seconds(pids) - before
    if not c.tmux_socket:
        os.kill(pid, signal.SIGTERM)
    c.stop()
    reap(pid, fd)
    return used / seconds * 100, rss


class Xvfb:
    def __enter__(self):
        for n in range(90, 120):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                break
        self.display = ":%d" % n
        self.p = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists("/tmp/.X11-unix/X%d" % n) and time.monotonic() < deadline:
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        self.p.terminate()
        self.p.wait()


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("veldrix")
    ap.add_argument("--before")
    ap.add_argument("--mb", type=int, default=50)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--idle", type=int, default=10)
    ap.add_argument("--keys", type=int, default=200)
    ap.add_argument("--no-xterm", action="store_true")
    ap.add_argument("--only", default="cat,xterm,echo,popup",
                    help="which of cat, xterm, echo, popup to measure (comma-separated)")
    args = ap.parse_args()
    veldrix = os.path.abspath(args.veldrix)
    before = os.path.abspath(args.before) if args.before else None
    only = set(args.only.split(","))
    xterm = "xterm" in only and not args.no_xterm and shutil.which("xterm") and shutil.which("Xvfb")
    cs = contenders(veldrix, before)
    got = {c.name: {} for c in cs}

    def add(name, key, v):
        got[name].setdefault(key, []).append(v)

    with tempfile.TemporaryDirectory() as d, Xvfb() if xterm else open(os.devnull) as x:
        big = os.path.join(d, "big.txt")
        varied_text.write_bytes(big, args.mb << 20)
        # A DOS path of short names: C: is the host's root.
        swap = "/tmp/vxs%05d" % (os.getpid() % 100000)
        os.makedirs(swap, exist_ok=True)
        for r in range(args.rounds):
            order = cs[r % len(cs):] + cs[:r % len(cs)]
            print("round %d of %d: %s" % (r + 1, args.rounds, ", ".join(c.name for c in order)), file=sys.stderr)
            for c in order:
                if "cat" in only:
                    t, cpu = cat_fast(c, d, big)
                    add(c.name, "cat", t)
                    add(c.name, "cpu", cpu)
                if xterm:
                    add(c.name, "xterm", cat_xterm(c, d, big, x.display))
                if "echo" in only:
                    add(c.name, "echo", echo_ms(c, d, args.keys))
            for name, options in ((("EMS", []), ("/S=", ["/S=C:" + swap.replace("/", "\\")]))[::1 if r % 2 == 0 else -1]
                                  if "popup" in only else ()):
                add("Veldrix /M", "popup " + name, popup_ms(veldrix, d, options))
                if before:
                    add("Veldrix before", "popup " + name, popup_ms(before, d, options))
        if args.idle:
            for c in cs[1:]:
                cpu, rss = idle(c, d, args.idle)
                add(c.name, "idle", cpu)
                add(c.name, "rss", rss)
        shutil.rmtree(swap, ignore_errors=True)

    m = {n: {k: median(v) for k, v in got[n].items()} for n in got}
    load = open("/proc/loadavg").read().split()[:3]
    print(f"{args.mb} MB of varied text, {args.rounds} rounds in rotating order, medians; "
          f"{os.cpu_count()} cores, load average {' '.join(load)} at the end")
    print()
    cols = [("cat", "cat, fast reader (s)", "%.2f"), ("cpu", "host CPU in that cat (s)", "%.2f"),
            ("xterm", "cat behind xterm (s)", "%.2f"), ("echo", "echo median (ms)", "%.3f"),
            ("popup EMS", "pop-up EMS (ms)", "%.2f"), ("popup /S=", "pop-up /S= (ms)", "%.2f"),
            ("idle", "idle CPU (%)", "%.3f"), ("rss", "RSS (KB)", "%d")]
    print("| | " + " | ".join(title for _, title, _ in cols) + " |")
    print("|---" * (len(cols) + 1) + "|")
    for c in cs:
        cells = []
        for key, _, form in cols:
            v = m[c.name].get(key)
            cells.append("" if v is None or v != v or (key == "cpu" and c.name == "bare pty") else form % v)
        print("| %s | %s |" % (c.name, " | ".join(cells)))


if __name__ == "__main__":
    main()
