#!/usr/bin/env python3
"""A person at a Windows console: the Windows build under Wine, whose
console host draws on a real terminal (tmux), read off the screen as it
shows. The banner and the prompt, the level dialogue, a typed move and
the engine's reply, and a key pressed while the engine thinks: the search
stops at once with a legal move, and the key begins the next line read."""
# labels: slow windows
# serial
# needs: wine x86_64-w64-mingw32-g++-posix tmux
import os
import re
import shlex
import subprocess
import sys
import time

import windows_build
from console_rules import Position, parse_console_move, square

ENV = windows_build.environment()
MOVE = r"Mi jugada: ([PCATDR][a-h][1-8][-x][a-h][1-8][CATD]?)"


class Screen:
    def __init__(self):
        self.socket = "velmira-windows-console-%d" % os.getpid()
        engine = " ".join(shlex.quote(w) for w in (ENV["VELMIRA_WINE"], windows_build.ENGINE))
        command = "%s; echo EXIT=$?; sleep 30" % engine
        self.tmux("new-session", "-d", "-s", "w", "-x", "160", "-y", "50", "sh", "-c", command)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), check=True, env=ENV, capture_output=True,
                              text=True).stdout

    def text(self):
        """The screen and what has scrolled off it, without the blanks at line
        ends and the empty lines under the last one written."""
        shown = self.tmux("capture-pane", "-p", "-J", "-S", "-2000", "-t", "w")
        return "\n".join(line.rstrip() for line in shown.split("\n")).rstrip("\n")

    def wait_for(self, pattern, count=1, timeout=60):
        """Waits until the screen shows the pattern `count` times; the time then."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if len(re.findall(pattern, self.text())) >= count:
                return time.time()
            time.sleep(0.1)
        raise AssertionError("no %r (x%d) on the screen:\n%s" % (pattern, count, self.text()[-3000:]))

    def type(self, text, enter=True):
        self.tmux("send-keys", "-t", "w", "-l", text)
        if enter:
            self.tmux("send-keys", "-t", "w", "Enter")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def main():
    screen = Screen()
    try:
        screen.wait_for(r"BLANCAS JUEGAN\n\nSu jugada:$", timeout=120)
        screen.type("n")
        screen.wait_for(r"Nivel:")
        screen.type("60")
        screen.wait_for(r"Nivel= 60 segundos\nSu jugada:")
        thinking = r"\n ?\d+\)  +0: ?\d+ "
        for turn, (user, key) in enumerate((("e2e4", "g"), ("1f3", "q")), 1):
            # With the waiting "g" the second line is g1f3.
            shown = len(re.findall(thinking, screen.text()))
            screen.type(user)
            screen.wait_for(thinking, count=shown + 1)   # a new thinking line: into the search
            time.sleep(1.5)
            assert len(re.findall(MOVE, screen.text())) == turn - 1, "the search ended without a key"
            typed = time.time()
            screen.type(key, enter=False)
            answered = screen.wait_for(MOVE, turn, timeout=30)
            # A minute's budget would run for at least 36 s without the key.
            assert answered - typed < 10, "the key did not stop the search"
            screen.wait_for(r"Su jugada:", count=turn + 2)
        screen.type("")                      # "q" and a line end: quit
        screen.wait_for(r"EXIT=\d+", timeout=20)
        out = screen.text()
        assert "Jugada ilegal" not in out, out
        assert re.search(r"EXIT=0", out), out
        replies = re.findall(MOVE, out)
        assert len(replies) == 2, replies
        position = Position()
        for user, reply in (("e2e4", replies[0]), ("g1f3", replies[1])):
            position = position.play((square(user[:2]), square(user[2:]), ""))
            move = parse_console_move(reply)[1]
            assert move in position.legal_moves(), reply
            position = position.play(move)
        print("Windows console: prompt, level, moves; the key stopped the search and began the next line")
    finally:
        screen.close()


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        sys.exit("FAIL: %s" % e)
