"""The console's key poll on a real terminal (tmux): a key typed while the
engine thinks stops the search at once, the engine plays a legal move, and
the key is the first character of the next line read."""

# serial
# needs: tmux

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import harness
from console_rules import Position, parse_console_move, square

MOVE = r"Mi jugada: ([PCATDR][a-h][1-8][-x][a-h][1-8][CATD]?)"


class Pane:
    def __init__(self, workdir):
        self.socket = "velmira-keypoll-%d" % os.getpid()
        self.log = os.path.join(workdir, "pane.log")
        self.status = os.path.join(workdir, "status")
        open(self.log, "w").close()
        # The engine starts once the pane's output is being logged.
        command = "read start; %s; echo $? > %s; sleep 30" % (harness.ENGINE, self.status)
        self.tmux("new-session", "-d", "-s", "k", "-x", "200", "-y", "50", "sh", "-c", command)
        self.tmux("pipe-pane", "-t", "k", "-o", "cat >> %s" % self.log)
        self.keys("Enter")

    def tmux(self, *args):
        subprocess.run(["tmux", "-L", self.socket] + list(args), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "k", *keys)

    def line(self, text):
        self.tmux("send-keys", "-t", "k", "-l", text)
        self.keys("Enter")

    def output(self):
        with open(self.log, "rb") as f:
            return f.read().decode(errors="replace").replace("\r\n", "\n")

    def wait_for(self, pattern, count=1, timeout=60, since=0):
        """Waits for `count` matches after offset `since` of the output;
        returns the time they were there and the offset after the last."""
        deadline = time.time() + timeout * harness.SLOWDOWN
        while time.time() < deadline:
            found = list(re.finditer(pattern, self.output()[since:]))
            if len(found) >= count:
                return time.time(), since + found[count - 1].end()
            time.sleep(0.05)
        raise AssertionError("no %r (x%d) in:\n%s" % (pattern, count, self.output()[-3000:]))

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    if not shutil.which("tmux"):
        sys.exit("tmux is needed for this test")
    workdir = tempfile.mkdtemp(prefix="velmira-keypoll-")
    pane = Pane(workdir)
    try:
        pane.wait_for("Su jugada: ")
        pane.line("n")
        pane.wait_for(" Nivel: ")
        pane.line("60")
        _, at = pane.wait_for("Nivel= 60 segundos\nSu jugada: ")
        for user, key in (("e2e4", "g"), ("1f3", "q")):
            # With the waiting "g" the second line is g1f3.
            pane.line(user)
            _, at = pane.wait_for(r"Ply \( 2\)", since=at)   # the engine is into its search
            typed = time.time()
            pane.keys("-l", key)                           # one key, no line end
            answered, at = pane.wait_for(MOVE, 1, 30, since=at)
            # A minute's budget would run for at least 36 s without the key.
            assert answered - typed < 10 * harness.SLOWDOWN, "the key did not stop the search"
            _, at = pane.wait_for("Su jugada: ", since=at)
        pane.keys("Enter")                   # "q" and a line end: quit
        deadline = time.time() + 20
        while not os.path.exists(pane.status) and time.time() < deadline:
            time.sleep(0.05)
        out = pane.output()
        assert "Jugada ilegal" not in out, out
        status = open(pane.status).read().strip()
        assert status == "0", "exit status %s" % status
        # Both replies are legal moves of the game e2e4 ... g1f3 ...
        replies = re.findall(MOVE, out)
        assert len(replies) == 2, replies
        position = Position()
        for user, reply in (("e2e4", replies[0]), ("g1f3", replies[1])):
            position = position.play((square(user[:2]), square(user[2:]), ""))
            move = parse_console_move(reply)[1]
            assert move in position.legal_moves(), reply
            position = position.play(move)
        print("key poll: the key stopped the search and began the next line")
    finally:
        pane.close()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        sys.exit("FAIL: %s" % e)
