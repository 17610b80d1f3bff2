"""The engine in UCI mode through a pipe, for the UCI tests: it enters the
mode with "uci" as a GUI does, then every line it writes is checked to be a
UCI line."""
import os
import re
import select
import subprocess
import time

ENGINE = os.environ.get("VELMIRA_BIN", "build/velmira")
SANITIZED = os.environ.get("VELMIRA_SANITIZE", "0") in ("1", "ON", "TRUE", "true")

ID_LINES = ["id name Velmira_II 1.08c ZO", "id author the Velmira II developers"]
OPTION_LINES = [
    "option name Hash type spin default 32 min 1 max 4096",
    "option name Clear Hash type button",
    "option name Ponder type check default false",
    "option name Move Overhead type spin default 30 min 0 max 5000",
]
MOVE = r"[a-h][1-8][a-h][1-8][qrbn]?"
SEARCH_INFO = re.compile(r"^info depth (\d+) seldepth (\d+) score (cp|mate) (-?\d+)( lowerbound| upperbound)? "
                         r"nodes (\d+) nps (\d+) hashfull (\d+) time (\d+) pv ((?:%s)(?: %s)*)$" % (MOVE, MOVE))
BEST_MOVE = re.compile(r"^bestmove (%s|0000)(?: ponder (%s))?$" % (MOVE, MOVE))
UCI_LINE = re.compile(r"^(id (name|author) .+|uciok|readyok|option name .+|info string .*|bestmove .+)$")
PROMPT = "Su jugada: "


class Info:
    """One search info line, its fields by name."""

    def __init__(self, match):
        self.depth, self.seldepth = int(match.group(1)), int(match.group(2))
        self.mate = match.group(3) == "mate"
        self.score = int(match.group(4))
        self.nodes, self.nps, self.hashfull, self.time = (int(match.group(i)) for i in (6, 7, 8, 9))
        self.pv = match.group(10).split()


def check_uci_line(line):
    """Raises unless the line is one a UCI engine may write."""
    if any(ord(c) < 0x20 or ord(c) > 0x7e for c in line):
        raise AssertionError("unprintable character in %r" % line)
    if SEARCH_INFO.match(line) or BEST_MOVE.match(line):
        return
    if line.startswith("info ") and not line.startswith("info string "):
        raise AssertionError("malformed info line %r" % line)
    if not UCI_LINE.match(line):
        raise AssertionError("not a UCI line: %r" % line)


class UciEngine:
    def __init__(self, word="uci", limits=None):
        self.proc = subprocess.Popen([ENGINE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, bufsize=0, preexec_fn=limits)
        self.pending = b""
        self.banner = []
        self.send(word)
        # the console's banner and prompt; the prompt line ends as the mode begins
        while True:
            line = self.read_line(30, check=False)
            if line == PROMPT:
                break
            self.banner.append(line)
        self.handshake = self.lines_until(lambda l: l == "uciok")

    def send(self, *lines):
        data = b"".join((l if isinstance(l, bytes) else l.encode("latin-1")) + b"\n" for l in lines)
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def read_line(self, timeout, check=True):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no line from the engine within %.1f s; have %r" % (timeout, self.pending))
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    raise AssertionError("engine ended; have %r" % self.pending)
                self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        text = line.decode("latin-1")
        if check:
            check_uci_line(text)
        return text

    def line_within(self, timeout):
        """The next line, or None when none comes within the time."""
        try:
            return self.read_line(timeout)
        except AssertionError as e:
            if "no line" in str(e):
                return None
            raise

    def bestmove_within(self, timeout):
        """The bestmove line if one comes within the time (info lines are
        passed over), else None."""
        deadline = time.monotonic() + timeout
        while True:
            line = self.line_within(max(0.0, deadline - time.monotonic()))
            if line is None or line.startswith("bestmove"):
                return line

    def lines_until(self, done, timeout=60):
        lines = []
        while True:
            line = self.read_line(timeout)
            if done(line):
                return lines
            lines.append(line)

    def exchange(self, *commands, timeout=60):
        """Sends the commands and isready; returns what came before readyok."""
        self.send(*commands, "isready")
        return self.lines_until(lambda l: l == "readyok", timeout)

    def search(self, *commands, timeout=120):
        """Sends the commands, the last a go; returns (info lines, bestmove, ponder)."""
        self.send(*commands)
        infos = []
        notes = []
        while True:
            line = self.read_line(timeout)
            m = BEST_MOVE.match(line)
            if m:
                return infos, m.group(1), m.group(2), notes
            s = SEARCH_INFO.match(line)
            if s:
                infos.append(Info(s))
            else:
                notes.append(line)

    def finish(self, timeout=30):
        """Waits for the end of the process; its status and standard error."""
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise AssertionError("the engine did not end")
        rest = self.pending + self.proc.stdout.read()
        for line in rest.decode("latin-1").splitlines():
            check_uci_line(line)
        err = self.proc.stderr.read()
        self.close()
        return status, err

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                stream.close()
            except BrokenPipeError:
                pass
