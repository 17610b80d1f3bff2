"""Drives the engine's console through a pseudo-terminal, as a person at a
terminal would: one line at a time, each after the prompt it answers."""

import atexit
import os
import pty
import select
import subprocess
import termios
import time

PROMPT = b"Su jugada: "
BIN = os.environ.get("VELMIRA_BIN", "build/velmira")
SANITIZED = os.environ.get("VELMIRA_SANITIZE", "0") in ("1", "ON", "TRUE", "true")
# A sanitizer build searches several times slower.
SLOWDOWN = 8 if SANITIZED else 1


_running = []   # consoles whose engine may still be alive


def stop_all():
    """Kills every engine a failed case left behind."""
    while _running:
        _running.pop().close()


atexit.register(stop_all)


class Console:
    def __init__(self):
        master, slave = pty.openpty()
        attrs = termios.tcgetattr(slave)
        attrs[1] &= ~termios.OPOST          # the engine's bytes as written
        attrs[3] &= ~termios.ECHO           # typed lines do not come back
        termios.tcsetattr(slave, termios.TCSANOW, attrs)
        self.master = master
        self.proc = subprocess.Popen([BIN], stdin=slave, stdout=slave,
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
