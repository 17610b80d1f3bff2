#!/usr/bin/env python3
"""Random and malformed lines for UCI mode: the command words with absurd,
missing and mangled arguments, broken FEN records, random move lists,
binary bytes and long lines, searches stopped at random, several lines
(MultiPV) with and without searchmoves, the bench at shallow depths. The engine must
neither crash nor write outside an array (the sanitizer build aborts on
either), must write UCI lines only, and must still answer isready."""
import random
import time
import unittest

from fuzz_text import FUZZ_FENS, common_move, mangled_fen, random_move
from harness import SANITIZED, UciEngine

FENS = FUZZ_FENS + ["7k/6Q1/6K1/8/8/8/8/8 b - -"]
# ("go" comes in lines of its own, which keep most searches short)
WORDS = ["uci", "isready", "debug", "register", "ucinewgame", "setoption", "position", "stop",
         "ponderhit", "name", "value", "fen", "startpos", "moves", "searchmoves", "infinite", "ponder",
         "wtime", "btime", "winc", "binc", "movestogo", "movetime", "depth", "nodes", "mate", "on", "off"]
OPTION_NAMES = ["Hash", "hash", "Clear Hash", "Ponder", "Move Overhead", "Threads", "", "Hash Hash", "Move",
                "MultiPV", "multipv", "MultiPV", "MultiPV"]
ODD_NUMBERS = ["", "x", "-", "+", "-0", "0", "1", "7", "1e9", "0x10", "99999999999999999999",
               "-99999999999999999999", "2147483648", "-2147483649", "64", "4097", "true", "false", "2", "3",
               "255", "256", "257"]
# the go limits that keep a search short enough for a run of hundreds of lines
SHORT_GO = ["depth 1", "depth 2", "depth 3", "nodes 500", "nodes 3000", "movetime 5", "movetime 20",
            "wtime 100 btime 100", "wtime 0 btime 0 winc 5 binc 5", "movestogo 1 wtime 30 btime 30",
            "mate 1 depth 3"]


def uci_move(rng):
    return random_move(rng, "nbrqNBRQkpx")


def uci_fen(rng):
    return mangled_fen(rng, FENS, "pnbrqkPNBRQK12345678/ -wbKQkq9x\t")


def move_list(rng):
    moves = [common_move(rng, ["0000"]) if rng.random() < 0.5 else uci_move(rng) for _ in range(rng.randrange(12))]
    return " ".join(moves)


def random_line(rng):
    r = rng.random()
    if r < 0.2:
        base = "startpos" if rng.random() < 0.4 else "fen " + uci_fen(rng)
        return "position %s moves %s" % (base, move_list(rng))
    if r < 0.33:
        return "go " + rng.choice(SHORT_GO) + (" searchmoves " + move_list(rng) if rng.random() < 0.3 else "")
    if r < 0.35:   # mostly a search without limits
        return "go " + " ".join(rng.choice(WORDS + ODD_NUMBERS) for _ in range(rng.randrange(5)))
    if r < 0.5:
        value = " value " + rng.choice(ODD_NUMBERS) if rng.random() < 0.8 else ""
        return "setoption name " + rng.choice(OPTION_NAMES) + value
    if r < 0.7:
        return " ".join(rng.choice(WORDS + ODD_NUMBERS) for _ in range(rng.randrange(1, 8)))
    if r < 0.8:
        return "".join(chr(rng.randrange(1, 256)) for _ in range(rng.randrange(1, 200))).replace("\n", "")
    if r < 0.85:
        return rng.choice(WORDS) + " " + "x" * rng.randrange(1000, 100000)
    if r < 0.86:   # the bench at the shallowest depths, with odd words after it
        return "bench " + rng.choice(["1", "2", "0", "1 x", "01"])
    return rng.choice(["isready", "stop", "ponderhit", "ucinewgame", "debug on", "debug off", "", "\t \r"])


def catch_up(engine, batch):
    """Waits until the engine has read every line sent: an unknown option
    names a mark, and its note comes after all that went before. A search
    without limits started by the lines is stopped as often as it takes."""
    note = "info string unknown option Mark%d; nothing changed" % batch
    engine.send("stop", "setoption name Mark%d" % batch)
    deadline = time.monotonic() + 60
    next_stop = time.monotonic() + 0.1
    while time.monotonic() < deadline:
        if engine.line_within(0.05) == note:
            return
        if time.monotonic() > next_stop:
            engine.send("stop")
            next_stop = time.monotonic() + 0.1
    raise AssertionError("the engine did not catch up")


class UciFuzz(unittest.TestCase):
    def test_random_lines(self):
        for seed in range(2 if SANITIZED else 4):
            rng = random.Random(seed)
            e = UciEngine()
            try:
                for batch in range(60):
                    e.send(*(random_line(rng).encode("latin-1") for _ in range(10)))
                    if rng.random() < 0.2:
                        e.send("go infinite" if rng.random() < 0.5 else "go ponder", "isready")
                    catch_up(e, batch)
                e.send("quit")
                self.assertEqual(e.finish(), (0, b""), "seed %d" % seed)
            finally:
                e.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
