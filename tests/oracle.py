"""Stockfish as a referee of move legality: the legal moves of a position
reached by a list of moves, and whether a whole line can be played."""
import shutil
import subprocess

STOCKFISH = shutil.which("stockfish") or "/usr/games/stockfish"


class Stockfish:
    def __init__(self):
        self.proc = subprocess.Popen([STOCKFISH], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

    def legal_moves(self, fen, moves=()):
        """The legal moves after `moves` from `fen` ("startpos" for the start)."""
        base = "startpos" if fen == "startpos" else "fen " + fen
        self.proc.stdin.write("position %s moves %s\ngo perft 1\n" % (base, " ".join(moves)))
        self.proc.stdin.flush()
        found = set()
        while True:
            line = self.proc.stdout.readline()
            if not line or line.startswith("Nodes searched"):
                return found
            if ": " in line:
                found.add(line.split(":")[0])

    def playable(self, fen, line):
        """The number of moves of `line` that can be played one after another."""
        for i, move in enumerate(line):
            if move not in self.legal_moves(fen, line[:i]):
                return i
        return len(line)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()
