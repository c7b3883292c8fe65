#!/usr/bin/env python3
"""The measurements behind bench/compare_peers.sh.

Each editor runs on the same varied 500-line file (bench/varied_text.py),
named on its command line, in an 80x25 pseudo-terminal (and for the key
latency in tmux); the editors take turns in rotating order, and every
figure is the median over the repetitions.  Wake-ups are voluntary
context switches from /proc/PID/status, CPU the utime and stime of
/proc/PID/stat, RSS VmRSS, system calls strace -c's total.
"""
import argparse
import atexit
import fcntl
import os
import pty
import re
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
DOWN, END, PGDN = b"\x1b[B", b"\x1b[F", b"\x1b[6~"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def editors(veldrix):
    # Every editor takes the file on its command line.  insert/leave:
    # around typing; quit_clean/quit_changed: leaving unchanged and
    # changed text.
    return {
        "Veldrix": dict(cmd=[veldrix, "f.txt"], insert=b"", leave=b"",
                        quit_clean=[b"\x1bq"], quit_changed=[b"\x1bq", b"y"]),
        "nano": dict(cmd=["nano", "--constantshow", "f.txt"], insert=b"", leave=b"",
                     quit_clean=[b"\x18"], quit_changed=[b"\x18", b"n"]),
        "vim": dict(cmd=["vim", "-u", "NONE", "-N", "-i", "NONE", "-c", "set ruler", "f.txt"],
                    insert=b"a", leave=b"\x1b", quit_clean=[b":q\r"], quit_changed=[b":q!\r"]),
    }


# The folder that holds every editor's directory, made by main, and in it
# a folder of BUSY_ENTRIES folders, for the directory whose parent has just
# changed.
PARENT = None
BUSY_ENTRIES = 500


def busy_parent():
    busy = os.path.join(PARENT, "busy")
    if not os.path.isdir(busy):
        os.mkdir(busy)
        for n in range(BUSY_ENTRIES):
            os.mkdir(os.path.join(busy, "another_folder_%05d" % n))
    return busy


def make_directory(siblings=0, parent_just_changed=False):
    """The editor's directory, with f.txt.  An ordinary one, not being
    written this very moment, and no more its parent (made the moment
    before), unless parent_just_changed: then it is made among
    BUSY_ENTRIES other folders, and that parent was written just before."""
    parent = busy_parent() if parent_just_changed else PARENT
    d = tempfile.mkdtemp(prefix="veldrix-peers-", dir=parent)
    varied_text.write_text(os.path.join(d, "f.txt"), 500)
    for n in range(siblings):
        open(os.path.join(d, "zz_sibling_%05d.txt" % n), "w").close()
    old = time.time() - 60
    os.utime(d, (old, old))
    if not parent_just_changed:
        os.utime(parent, (old, old))
    return d


class Session:
    """One editor in a pseudo-terminal of 80x25."""

    def __init__(self, cmd, cwd, answer=True, prefix=()):
        self.answer = answer
        env = dict(os.environ, TERM="xterm-256color", HOME=cwd, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.start = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(cwd)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            full = list(prefix) + cmd
            os.execvpe(full[0], full, env)
        self.pid, self.fd = pid, fd
        self.last_output = self.start
        self.seen = b""

    def read_for(self, seconds):
        out = b""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return out
            r, _, _ = select.select([self.fd], [], [], left)
            if not r:
                return out
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return out
            if not data:
                return out
            self.last_output = time.monotonic()
            out += data
            self._answer(data)

    def quiet(self, quiet_ms=150, most_s=10.0):
        """Everything written until quiet_ms pass without output."""
        out = b""
        end = time.monotonic() + most_s
        while time.monotonic() < end:
            r, _, _ = select.select([self.fd], [], [], quiet_ms / 1000.0)
            if not r:
                break
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                break
            if not data:
                break
            self.last_output = time.monotonic()
            out += data
            self._answer(data)
        return out

    def until(self, text, most_s=30.0):
        """Reads until text has been written, then until quiet."""
        seen = b""
        end = time.monotonic() + most_s
        while text not in seen and time.monotonic() < end:
            seen = (seen + self.read_for(0.05))[-65536:]
        return seen + self.quiet(150)

    def _answer(self, data):
        # A terminal answers the device-attributes request; some never do.
        self.seen = (self.seen + data)[-16:]
        if self.answer and (b"\x1b[c" in self.seen or b"\x1b[0c" in self.seen):
            os.write(self.fd, b"\x1b[?62;22c")
            self.seen = b""

    def key(self, k, quiet_ms=150):
        os.write(self.fd, k)
        return self.quiet(quiet_ms)

    def status(self, field):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def cpu_ticks(self):
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime

    def end(self, keys):
        for k in keys:
            try:
                self.key(k, 100)
            except OSError:
                break
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                break
            self.quiet(50, 0.2)
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def median(values):
    return statistics.median(values) if values else float("nan")


def launch_ms(spec, answer, parent_just_changed=False):
    """From the start, the file named on the command line, to the last
    byte of its first complete screen."""
    d = make_directory(parent_just_changed=parent_just_changed)
    try:
        s = Session(spec["cmd"], d, answer=answer)
        s.quiet(300)
        ms = (s.last_output - s.start) * 1000.0
        s.end(spec["quit_clean"])
        return ms
    finally:
        shutil.rmtree(d, ignore_errors=True)


BIG_MB = 10


def big_directory():
    d = tempfile.mkdtemp(prefix="veldrix-peers-", dir=PARENT)
    path = os.path.join(d, "big.txt")
    rng_lines = varied_text.lines(5000)
    with open(path, "w") as f:
        written, n = 0, 0
        while written < BIG_MB << 20:
            line = rng_lines[n % len(rng_lines)] + "\n"
            f.write(line)
            written += len(line)
            n += 1
    return d


def sections_ms(veldrix, at=(1, 70)):
    """Veldrix's Alt-G from section n to n+1 on a 10 MB file, for each n."""
    d = big_directory()
    got = {}
    try:
        s = Session([veldrix], d)
        s.quiet(300)
        s.key(b"\x1bn", 300)
        os.write(s.fd, b"\r")  # the file list's first entry: big.txt
        s.until(b"filename to use for the new file")
        os.write(s.fd, b"S.TXT\r")  # the section file
        s.until(b"EOF:")
        for n in range(1, max(at) + 1):
            t0 = time.monotonic()
            os.write(s.fd, b"\x1bg")
            s.quiet(150)
            if n in at:
                got[n] = (s.last_output - t0) * 1000.0
        s.end([b"\x1bq", b"n", b"y"])
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return got


def to_the_end_ms(cmd, key):
    """A peer on the same 10 MB file: the key that goes to its end."""
    d = big_directory()
    try:
        s = Session(cmd + ["big.txt"], d)
        s.quiet(500, 30)
        t0 = time.monotonic()
        os.write(s.fd, key)
        s.quiet(300, 30)
        ms = (s.last_output - t0) * 1000.0
        s.end([b"\x18", b"n", b":q!\r"])
        return ms
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main_session(spec, idle):
    """Load, sit idle, then the keys whose output is counted."""
    d = make_directory()
    r = {}
    try:
        s = Session(spec["cmd"], d)
        s.quiet(300)
        time.sleep(0.5)
        s.quiet(100)
        switches, ticks = s.status("voluntary_ctxt_switches"), s.cpu_ticks()
        before = time.monotonic()
        s.read_for(idle)
        span = time.monotonic() - before
        r["wakeups"] = (s.status("voluntary_ctxt_switches") - switches) / span
        r["cpu"] = (s.cpu_ticks() - ticks) / CLOCK_TICKS / span * 100.0
        r["rss"] = s.status("VmRSS") / 1024.0
        # Typing one character at the end of line 5, where inserting and
        # overtyping are the same.
        for _ in range(4):
            s.key(DOWN, 60)
        s.key(END, 60)
        if spec["insert"]:
            s.key(spec["insert"], 200)
        r["type"] = median([len(s.key(b"x", 80)) for _ in range(10)])
        if spec["leave"]:
            s.key(spec["leave"], 300)
        # Down on the bottom row: every one a one-line scroll.
        for _ in range(30):
            s.key(DOWN, 40)
        r["down"] = median([len(s.key(DOWN, 80)) for _ in range(10)])
        r["pgdn"] = median([len(s.key(PGDN, 120)) for _ in range(5)])
        s.end(spec["quit_changed"])
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return r


def syscalls(spec):
    d = make_directory()
    out = os.path.join(d, "strace.txt")
    try:
        s = Session(spec["cmd"], d, prefix=["strace", "-f", "-c", "-o", out])
        s.quiet(400)
        s.end(spec["quit_clean"])
        total, stats = 0, 0
        with open(out) as f:
            for line in f:
                p = line.split()
                if len(p) >= 5 and p[-1] == "total":
                    total = int(p[3])
                elif len(p) >= 5 and re.fullmatch(r"(l|f|new)?stat(x|at|fs)?|newfstatat|statx", p[-1]):
                    stats += int(p[3])
        return total, stats
    finally:
        shutil.rmtree(d, ignore_errors=True)


def open_in_directory(veldrix, siblings):
    """Veldrix only: the load (Alt-N, Enter) with the file among siblings,
    started without a file."""
    spec = editors(veldrix)["Veldrix"]
    d = make_directory(siblings)
    try:
        s = Session([veldrix], d)
        s.quiet(300)
        s.key(b"\x1bn", 300)
        t0 = time.monotonic()
        os.write(s.fd, b"\r")
        s.quiet(200)
        ms = (s.last_output - t0) * 1000.0
        s.end(spec["quit_clean"])
        return ms
    finally:
        shutil.rmtree(d, ignore_errors=True)


class TmuxLatency:
    """One key at a time through tmux: from send-keys to the pane's output,
    seen by a control-mode client."""

    def __init__(self, spec, directory):
        self.sock = "veldrix-peers-%d" % os.getpid()
        self.t = ["tmux", "-L", self.sock, "-f", "/dev/null"]
        env = "TERM=tmux-256color HOME=%s" % directory
        cmd = " ".join("'%s'" % c for c in spec["cmd"])
        subprocess.run(self.t + ["new-session", "-d", "-s", "b", "-x", str(COLUMNS), "-y", str(ROWS), "-c",
                                 directory, "env %s %s" % (env, cmd)], check=True)
        subprocess.run(self.t + ["set", "-g", "window-size", "manual"], check=True)
        self.c = subprocess.Popen(self.t + ["-C", "attach", "-t", "b"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, bufsize=0)
        self.buf = b""

    def lines(self, timeout):
        end = time.monotonic() + timeout
        while True:
            while b"\n" in self.buf:
                line, self.buf = self.buf.split(b"\n", 1)
                yield line
            left = end - time.monotonic()
            if left <= 0:
                return
            r, _, _ = select.select([self.c.stdout], [], [], left)
            if not r:
                return
            data = os.read(self.c.stdout.fileno(), 65536)
            if not data:
                return
            self.buf += data

    def drain(self, quiet_s=0.15):
        for _ in self.lines(quiet_s):
            pass

    def send(self, *keys, literal=False):
        args = " ".join(("-l '%s'" % k) if literal else k for k in keys)
        self.c.stdin.write(("send-keys -t b %s\n" % args).encode())

    def key_ms(self, key, literal):
        self.drain(0.1)
        t0 = time.monotonic()
        self.send(key, literal=literal)
        for line in self.lines(2.0):
            if line.startswith(b"%output"):
                ms = (time.monotonic() - t0) * 1000.0
                self.drain(0.08)
                return ms
        return float("nan")

    def close(self):
        try:
            self.c.stdin.close()
            self.c.wait(2)
        except Exception:
            self.c.kill()
        subprocess.run(self.t + ["kill-server"], stderr=subprocess.DEVNULL)


def tmux_key_ms(spec):
    d = make_directory()
    try:
        lat = TmuxLatency(spec, d)
        try:
            lat.drain(0.5)
            lat.send("Down", "Down", "Down", "Down", "End")
            lat.drain(0.3)
            if spec["insert"]:
                lat.send(spec["insert"].decode(), literal=True)
                lat.drain(0.3)
            return median([lat.key_ms("x", True) for _ in range(20)])
        finally:
            lat.close()
    finally:
        shutil.rmtree(d, ignore_errors=True)


def fmt(v, unit=""):
    if isinstance(v, float) and v != v:
        return "--"
    if isinstance(v, float):
        return ("%.2f" % v if abs(v) < 100 else "%.0f" % v) + unit
    return "{:,}".format(v) + unit


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--veldrix", required=True)
    ap.add_argument("--idle", type=float, default=60)
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--before", help="an older build of Veldrix, measured in the same rounds")
    ap.add_argument("--work", help="where the editors' directories are made (default: the system's temporary "
                    "folder, which on a shared machine is written all the time)")
    a = ap.parse_args()
    global PARENT
    if a.work:
        a.work = os.path.abspath(a.work)
        os.makedirs(a.work, exist_ok=True)
    PARENT = tempfile.mkdtemp(prefix="veldrix-peers-", dir=a.work)
    atexit.register(shutil.rmtree, PARENT, True)
    eds = editors(os.path.abspath(a.veldrix))
    if a.before:
        eds["before"] = dict(eds["Veldrix"], cmd=[os.path.abspath(a.before), "f.txt"])
    names = list(eds)
    ours_names = [n for n in ("Veldrix", "before") if n in eds]
    got = {n: {} for n in names}

    def add(n, key, v):
        got[n].setdefault(key, []).append(v)

    for rep in range(a.repetitions):
        order = names[rep % len(names):] + names[:rep % len(names)]
        print("round %d of %d: %s" % (rep + 1, a.repetitions, ", ".join(order)), file=sys.stderr)
        for n in order:
            spec = eds[n]
            for k, v in main_session(spec, a.idle).items():
                add(n, k, v)
            add(n, "launch", launch_ms(spec, True))
            add(n, "launch_silent", launch_ms(spec, False))
            add(n, "launch_parent_changed", launch_ms(spec, True, parent_just_changed=True))
            total, stats = syscalls(spec)
            add(n, "syscalls", total)
            add(n, "stats", stats)
            add(n, "tmux", tmux_key_ms(spec))
        for ours in ours_names[::1 if rep % 2 == 0 else -1]:
            for siblings in (50, 500, 6400):
                add(ours, "open%d" % siblings, open_in_directory(eds[ours]["cmd"][0], siblings))
            for n, ms in sections_ms(eds[ours]["cmd"][0]).items():
                add(ours, "section%d" % n, ms)
        add("nano", "end", to_the_end_ms(["nano"], b"\x1b/"))
        add("vim", "end", to_the_end_ms(["vim", "-u", "NONE", "-N", "-i", "NONE"], b"G"))

    m = {n: {k: median(v) for k, v in got[n].items()} for n in names}
    rows = [
        ("wake-ups per second, idle at the editor", "wakeups", "", "%.2f"),
        ("idle CPU, % of a core", "cpu", "", "%.3f"),
        ("one key at a time through tmux, median", "tmux", " ms", "%.2f"),
        ("bytes for Down on the bottom row (one-line scroll)", "down", "", "%d"),
        ("bytes for PgDn", "pgdn", "", "%d"),
        ("bytes for typing one character", "type", "", "%d"),
        ("launch to first complete screen with the file loaded", "launch", " ms", "%.1f"),
        ("first screen when the terminal never answers the start-up probe", "launch_silent", " ms", "%.1f"),
        ("the same, the file's folder just made among %d others" % BUSY_ENTRIES, "launch_parent_changed", " ms",
         "%.1f"),
        ("system calls for start and quit", "syscalls", "", "%d"),
        ("RSS with the file loaded", "rss", " MB", "%.1f"),
    ]
    load = " ".join(open("/proc/loadavg").read().split()[:3])
    print("Idle window %g s, %d repetitions in rotating order, medians; ratio = Veldrix / best peer; "
          "%d cores, load average %s at the end." % (a.idle, a.repetitions, os.cpu_count(), load))
    print()
    before_head = " Veldrix before |" if a.before else ""
    print("| measure | Veldrix |%s nano | vim | best peer | ratio |" % before_head)
    print("|---|---|%s---|---|---|---|" % ("---|" if a.before else ""))
    for title, key, unit, form in rows:
        ours = m["Veldrix"][key]
        peers = {n: m[n][key] for n in ("nano", "vim")}
        best = min(peers, key=lambda n: peers[n])
        ratio = "--" if peers[best] == 0 else "%.2f" % (ours / peers[best])
        extra = ""
        if key == "syscalls":
            extra = " (%d stat)" % m["Veldrix"]["stats"]
        cell = lambda v: (form % v) + unit
        was = " %s |" % cell(m["before"][key]) if a.before else ""
        print("| %s | %s%s |%s %s | %s | %s %s | %s |" % (title, cell(ours), extra, was, cell(peers["nano"]),
                                                         cell(peers["vim"]), best, cell(peers[best]), ratio))
    # The load comes from the file list, which holds up to 500 entries: the
    # cost of the list itself is the same from 500 siblings on, so 6,400
    # is set against 500 (and 50 shown beside).
    o50, o500, o6400 = (m["Veldrix"]["open%d" % n] for n in (50, 500, 6400))
    # Sections: nano and vim hold the whole file, so theirs is the way to
    # its end; the goal is that Alt-G costs the same at every section.
    for n in (1, 70):
        ours = m["Veldrix"]["section%d" % n]
        nano, vim = m["nano"]["end"], m["vim"]["end"]
        best = "nano" if nano <= vim else "vim"
        was = " %.2f ms |" % m["before"]["section%d" % n] if a.before else ""
        print("| Alt-G at section %d of a %d MB file (peers: to its end) | %.2f ms |%s %.2f ms | %.2f ms | %s %.2f ms "
              "| %.2f |" % (n, BIG_MB, ours, was, nano, vim, best, min(nano, vim), ours / min(nano, vim)))
    was = " %.1f ms |" % m["before"]["open6400"] if a.before else ""
    print("| opening a file among 6,400 siblings (500; 50) | %.1f ms (%.1f ms; %.1f ms) |%s -- | -- | -- | %.2f |"
          % (o6400, o500, o50, was, o6400 / o500 if o500 else float("nan")))


if __name__ == "__main__":
    main()
