"""What the tests through the built programs share: where the programs
are, running one with a timeout, the bench and perft tools, the console
through a pseudo-terminal (one line at a time, each after the prompt it
answers, as a person at a terminal types) and the engine under the
protocol through a pipe."""

import atexit
import os
import pty
import re
import select
import subprocess
import sys
import termios
import time

ENGINE = os.path.abspath(os.environ.get("VELMIRA_BIN", "build/velmira"))
TOOLS = os.environ.get("VELMIRA_TOOLS", "build")
SOURCE = os.environ.get("VELMIRA_SOURCE", ".")
SANITIZED = os.environ.get("VELMIRA_SANITIZE", "0") in ("1", "ON", "TRUE", "true")
# A sanitizer build searches several times slower.
SLOWDOWN = 8 if SANITIZED else 1
PROMPT = b"Su jugada: "
# A Windows build (VELMIRA_BIN names velmira.exe, VELMIRA_TOOLS the folder
# of bench.exe and perft.exe) runs under Wine, VELMIRA_WINE naming its
# loader; its lines end in CR LF, which the readers here take back to LF.
WINE = os.environ.get("VELMIRA_WINE", "")
# the console's "edit" says how to use the editor first
EDIT_PROMPT = " Editor: # vacia el tablero, c cambia de color, Ke1 pone una pieza, . termina\n"
LAST_LINE = re.compile(r"nodes (-?\d+) qnodes (-?\d+) score (-?\d+) move (\S+)$")


def command(program):
    """The command line that starts a program of the build."""
    return [WINE, program] if WINE and program.endswith(".exe") else [program]


ENGINE_COMMAND = command(ENGINE)


def tool(name):
    return os.path.join(TOOLS, name + (".exe" if WINE else ""))


def unix_lines(text):
    """Output as a Linux build writes it: a Windows build's every line end
    must be CR LF."""
    if not WINE:
        return text
    if re.search(b"(?<!\r)\n", text):
        raise AssertionError("a line end without its carriage return in %r" % text[-2000:])
    return text.replace(b"\r\n", b"\n")


def run(args, timeout=900):
    """Runs a program to its end; its output, after a clean exit with
    nothing on standard error."""
    proc = subprocess.run(command(args[0]) + list(args[1:]), capture_output=True, timeout=timeout)
    if proc.returncode != 0 or proc.stderr:
        raise AssertionError("%s: status %d, %r" % (args, proc.returncode, proc.stderr[-2000:]))
    return unix_lines(proc.stdout).decode("latin-1")


def run_engine(data, timeout=60, args=(), **options):
    """The engine, with `args` on its command line and `data` (bytes) as its
    whole input, through a pipe."""
    return subprocess.run([*ENGINE_COMMAND, *args], input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, **options)


def search(fen, depth=None, movetime=None):
    """Searches as the console's GO does; answers (output, nodes, qnodes, score, move)."""
    args = [tool("bench"), "--fen", fen]
    if depth is not None:
        args += ["--depth", str(depth)]
    if movetime is not None:
        args += ["--movetime", str(movetime)]
    out = run(args)
    last = out.rstrip("\n").split("\n")[-1]
    m = LAST_LINE.match(last)
    if not m:
        raise AssertionError("last line %r" % last)
    return out, int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4)


def legal_moves(fen):
    """The legal moves of the position in coordinate text, from perft --divide."""
    out = run([tool("perft"), "--divide", fen, "1"])
    return {line.split()[0] for line in out.split("\n") if re.match(r"^[a-h][1-8][a-h][1-8][nbrq]? ", line)}


# --- the console through a pseudo-terminal ---------------------------------

_running = []   # consoles whose engine may still be alive


def stop_all():
    """Kills every engine a failed case left behind."""
    while _running:
        _running.pop().close()


atexit.register(stop_all)


def run_cases(cases, what):
    """Runs every case, each with its engines stopped after it, prints ok
    or FAIL for each, and exits with an error naming `what` when any
    failed."""
    failures = 0
    for case in cases:
        try:
            case()
            print("ok   %s" % case.__name__)
        except Exception as e:   # every case runs; the failures are counted
            failures += 1
            print("FAIL %s: %s: %s" % (case.__name__, type(e).__name__, e))
        finally:
            stop_all()
    if failures:
        sys.exit("%d %s cases failed" % (failures, what))


class Console:
    def __init__(self):
        master, slave = pty.openpty()
        attrs = termios.tcgetattr(slave)
        attrs[1] &= ~termios.OPOST          # the engine's bytes as written
        attrs[3] &= ~termios.ECHO           # typed lines do not come back
        termios.tcsetattr(slave, termios.TCSANOW, attrs)
        self.master = master
        self.proc = subprocess.Popen(ENGINE_COMMAND, stdin=slave, stdout=slave,
                                     stderr=subprocess.PIPE, close_fds=True)
        os.close(slave)
        _running.append(self)
        self.out = b""
        self.cursor = 0          # start of the output not yet consumed

    def _read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:           # the engine has gone and the pty is closed
            data = b""
        if not data:
            raise EOFError("engine output ended:\n" + self.out.decode(errors="replace"))
        self.out += data
        return True

    def expect(self, text, timeout=30):
        """Output up to and including `text`, from where the last one ended."""
        deadline = time.time() + timeout * SLOWDOWN
        while True:
            at = self.out.find(text, self.cursor)
            if at >= 0:
                chunk = self.out[self.cursor:at + len(text)]
                self.cursor = at + len(text)
                return chunk.decode(errors="replace")
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError("no %r in:\n%s" % (text, self.out[self.cursor:].decode(errors="replace")))
            self._read_some(left)

    def prompt(self, timeout=30):
        """Everything the engine printed before its next prompt."""
        return self.expect(PROMPT, timeout)[:-len(PROMPT)]

    def type(self, data):
        os.write(self.master, data)

    def send(self, line, timeout=30):
        """Types one line and returns the engine's answer up to its next prompt."""
        self.type(line.encode() + b"\n")
        return self.prompt(timeout)

    def end_input(self, timeout=30):
        """End of input (the terminal's end-of-file key); returns the exit status."""
        self.type(bytes([termios.tcgetattr(self.master)[6][termios.VEOF][0]]))
        return self.wait(timeout)

    def wait(self, timeout=30):
        deadline = time.time() + timeout * SLOWDOWN
        while self.proc.poll() is None and time.time() < deadline:
            try:
                self._read_some(0.1)
            except EOFError:
                break
        status = self.proc.wait(timeout=max(1, deadline - time.time()))
        self.stderr = self.proc.stderr.read()
        self._close_master()
        return status

    def _close_master(self):
        if self.master is not None:
            os.close(self.master)
            self.master = None

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self._close_master()


def start():
    """A console after its banner, waiting at the first prompt."""
    c = Console()
    banner = c.prompt()
    assert banner == " BLANCAS JUEGAN \n\n", repr(banner)
    return c


def set_depth(console, plies):
    """Level 13: a depth limit without a time limit."""
    console.type(b"n\n")
    console.expect(b" Nivel: ")
    console.type(b"13\n")
    console.expect(b" Ply: ")
    return console.send(str(plies))


# --- the engine under the protocol, through a pipe -----------------------

class XboardSession:
    """The engine in protocol mode through a pipe; reads its output line by line."""

    def __init__(self):
        self.proc = subprocess.Popen(ENGINE_COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, bufsize=0)
        self.pending = b""
        self.next_ping = 1000
        self.send("xboard")
        self.startup = self.lines_until(lambda l: l == "Su jugada: ")

    def send(self, *lines):
        self.proc.stdin.write(b"".join(line.encode("latin-1") + b"\n" for line in lines))
        self.proc.stdin.flush()

    def read_line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no line from the engine within %.1f s; have %r"
                                     % (timeout, self.pending))
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    raise AssertionError("engine ended; have %r" % self.pending)
                self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return unix_lines(line + b"\n")[:-1].decode("latin-1")

    def lines_until(self, done, timeout=30):
        lines = []
        while True:
            line = self.read_line(timeout)
            if done(line):
                return lines
            lines.append(line)

    def exchange(self, *commands, timeout=30):
        """Sends the commands and a ping; returns what came before the pong."""
        self.next_ping += 1
        self.send(*commands, "ping %d" % self.next_ping)
        pong = "pong %d" % self.next_ping
        return self.lines_until(lambda l: l == pong, timeout)

    def searched_move(self, *commands):
        """Sends the commands, the last of which starts a search, and
        returns the move; nothing else is sent while the search runs, so
        that no waiting input cuts it short."""
        self.send(*commands)
        line = ""
        while not line.startswith("move "):
            line = self.read_line(120)
        return line[5:].rstrip()

    def move_lines(self, lines):
        return [l[5:].rstrip() for l in lines if l.startswith("move ")]

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        err = self.proc.stderr.read()
        self.proc.stdin.close()
        self.proc.stdout.close()
        self.proc.stderr.close()
        return err


# --- the engine in UCI mode, through a pipe --------------------------------

HARDWARE_THREADS = len(os.sched_getaffinity(0)) if WINE else os.cpu_count() or 1
ID_LINES = ["id name Velmira_II 1.08c ZO", "id author the Velmira II developers"]
OPTION_LINES = [
    "option name Hash type spin default 32 min 1 max 4096",
    "option name Clear Hash type button",
    "option name Ponder type check default false",
    "option name Move Overhead type spin default 30 min 0 max 5000",
    # as many search threads as the machine has hardware threads, at most 64
    # (under Wine: those this process may run on, which is all Wine reports)
    "option name Threads type spin default 1 min 1 max %d" % min(HARDWARE_THREADS, 64),
    "option name MultiPV type spin default 1 min 1 max 256",
    "option name OwnBook type check default false",
    "option name Book Best Move type check default false",
    "option name UCI_LimitStrength type check default false",
    "option name UCI_Elo type spin default 1950 min 1000 max 1950",
]
# the endgame tables' options, in an engine built with the probing library
TABLES_BUILT_IN = os.environ.get("VELMIRA_TABLES", "1") == "1"
if TABLES_BUILT_IN:
    OPTION_LINES += [
        "option name SyzygyProbeDepth type spin default 1 min 1 max 100",
        "option name Syzygy50MoveRule type check default true",
        "option name SyzygyProbeLimit type spin default 7 min 0 max 7",
    ]
OPTION_LINES.append("option name BookFile type string default <empty>")
if TABLES_BUILT_IN:
    OPTION_LINES.append("option name SyzygyPath type string default <empty>")
# the Syzygy test tables: data beside the checkout, or where VELMIRA_SYZYGY says
SYZYGY_TABLES = os.environ.get("VELMIRA_SYZYGY", os.path.join(SOURCE, "..", "shared", "syzygy"))


def exit_unless_tables(needed):
    """Ends the test as skipped, with the reason, unless the engine probes
    tables and the test tables hold the file `needed`."""
    if not TABLES_BUILT_IN:
        print("Skipped: the engine was built without the probing library (libfathom-dev)")
        sys.exit(77)
    if not os.path.exists(os.path.join(SYZYGY_TABLES, needed)):
        print("Skipped: needs the Syzygy test tables in %s (or VELMIRA_SYZYGY)" % SYZYGY_TABLES)
        sys.exit(77)
MOVE = r"[a-h][1-8][a-h][1-8][qrbn]?"
SEARCH_INFO = re.compile(r"^info depth (?P<depth>\d+) seldepth (?P<seldepth>\d+) multipv (?P<multipv>\d+) "
                         r"score (?P<kind>cp|mate) (?P<score>-?\d+)(?P<bound> lowerbound| upperbound)? "
                         r"nodes (?P<nodes>\d+) nps (?P<nps>\d+) hashfull (?P<hashfull>\d+) time (?P<time>\d+) "
                         r"pv (?P<pv>(?:%s)(?: %s)*)$" % (MOVE, MOVE))
# with endgame tables open, tbhits comes after hashfull
SEARCH_INFO_TABLES = re.compile(SEARCH_INFO.pattern.replace(r" time (?P<time>",
                                                            r" tbhits (?P<tbhits>\d+) time (?P<time>"))
CURRMOVE_INFO = re.compile(r"^info currmove (%s) currmovenumber (\d+)$" % MOVE)
BEST_MOVE = re.compile(r"^bestmove (%s|0000)(?: ponder (%s))?$" % (MOVE, MOVE))
# (the last: the answer to "bench", the totals testing frameworks read)
UCI_LINE = re.compile(r"^(id (name|author) .+|uciok|readyok|option name .+|info string .*|bestmove .+|"
                      r"\d+ nodes \d+ nps)$")


class UciInfo:
    """One search info line, its fields by name."""

    def __init__(self, match):
        self.depth, self.seldepth = int(match.group("depth")), int(match.group("seldepth"))
        self.multipv = int(match.group("multipv"))
        self.mate = match.group("kind") == "mate"
        self.score = int(match.group("score"))
        self.bound = (match.group("bound") or "").strip()
        self.nodes, self.nps, self.hashfull, self.time = (int(match.group(g))
                                                          for g in ("nodes", "nps", "hashfull", "time"))
        self.tbhits = int(match.group("tbhits")) if "tbhits" in match.re.groupindex else None
        self.pv = match.group("pv").split()


def check_uci_line(line):
    """Raises unless the line is one a UCI engine may write."""
    if any(ord(c) < 0x20 or ord(c) > 0x7e for c in line):
        raise AssertionError("unprintable character in %r" % line)
    if any(r.match(line) for r in (SEARCH_INFO, SEARCH_INFO_TABLES, BEST_MOVE, CURRMOVE_INFO)):
        return
    if line.startswith("info ") and not line.startswith("info string "):
        raise AssertionError("malformed info line %r" % line)
    if not UCI_LINE.match(line):
        raise AssertionError("not a UCI line: %r" % line)


class UciEngine(XboardSession):
    """The engine in UCI mode through a pipe: it enters the mode with "uci"
    as a GUI does; every line it writes after that is checked to be a UCI
    line. `limits` runs in the child before the engine starts."""

    def __init__(self, word="uci", limits=None):
        self.proc = subprocess.Popen(ENGINE_COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, bufsize=0, preexec_fn=limits)
        self.pending = b""
        self.send(word)
        # the console's banner and prompt; the prompt's line ends as the mode begins
        self.banner = self.lines_until(lambda l: l == PROMPT.decode(), check=False)
        self.handshake = self.lines_until(lambda l: l == "uciok")

    def send(self, *lines):
        data = b"".join((l if isinstance(l, bytes) else l.encode("latin-1")) + b"\n" for l in lines)
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def read_line(self, timeout, check=True):
        text = XboardSession.read_line(self, timeout)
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

    def lines_until(self, done, timeout=60, check=True):
        lines = []
        while True:
            line = self.read_line(timeout, check)
            if done(line):
                return lines
            lines.append(line)

    def exchange(self, *commands, timeout=60):
        """Sends the commands and isready; returns what came before readyok."""
        self.send(*commands, "isready")
        return self.lines_until(lambda l: l == "readyok", timeout)

    def search(self, *commands, timeout=120):
        """Sends the commands, the last a go (or stop, ponderhit); returns the
        info lines, the best move, the ponder move and the other lines."""
        self.send(*commands)
        infos = []
        notes = []
        while True:
            line = self.read_line(timeout)
            m = BEST_MOVE.match(line)
            if m:
                return infos, m.group(1), m.group(2), notes
            s = SEARCH_INFO.match(line) or SEARCH_INFO_TABLES.match(line)
            if s:
                infos.append(UciInfo(s))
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
        rest = unix_lines(self.pending + self.proc.stdout.read())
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
