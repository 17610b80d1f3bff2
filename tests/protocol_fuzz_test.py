#!/usr/bin/env python3
"""Random and malformed command lines for the protocol loop: long lines,
binary bytes, truncated FEN records, missing and absurd numbers, random
moves, editor sessions, analysis mode with its commands arriving while it
searches. The engine must neither crash nor write outside an array (the
sanitizer build aborts on either) and must still answer ping; in analysis
mode it prints only what the protocol defines there, and never a move."""
import random
import re
import sys
import time
import unittest

from fuzz_text import FUZZ_FENS, common_move, mangled_fen, random_move, random_square
from harness import SANITIZED, XboardSession, run_engine

FENS = FUZZ_FENS + ["k7/2Q5/1K6/8/8/8/8/8 b - -"]
WORDS = ["protover", "accepted", "rejected", "xboard", "ping", "setboard", "undo", "remove",
         "white", "black", "playother", "easy", "hard", "force", "go", "sd", "analyze",
         "level", "st", "otim", "time", "post", "nopost", ".", "pause", "draw", "rating",
         "resume", "?", "computer", "random", "result", "exit", "hint", "bk", "usermove", "option",
         "memory", "cores"]
ODD_NUMBERS = ["", "x", "-", "+", "-0", "1e9", "0x10", ".", "..", "1.2.3", "99999999999999999999",
               "-99999999999999999999", "2147483648", "-2147483649", "\t7", "7abc"]
# Values that would make one search last very long are put right back, so
# that the run stays short while the readers still see them.
HUGE = {"st": "st 0.05", "time": "time 300", "level": "level 0 1 0.05", "sd": "sd 2"}


def numbered(rng, word):
    r = rng.random()
    if r < 0.35:
        return [word + " " + rng.choice(ODD_NUMBERS)] + ([HUGE[word]] if word in HUGE else [])
    if r < 0.45:
        return [word]
    if r < 0.55 and word in HUGE:
        return [word + " " + rng.choice(["99999999999999999999", "2000000", "1000000000"]) +
                (" 5 0" if word == "level" else ""), HUGE[word]]
    if word == "st":
        return ["st %s" % rng.choice(["0", "0.01", "0.05", "0.1", ".02", "0.03"])]
    if word == "sd":
        return ["sd %d" % rng.randrange(-2, 4)]
    if word in ("time", "otim"):
        return ["%s %d" % (word, rng.randrange(-200, 1000))]
    if word == "level":
        return ["level %d %s %s" % (rng.randrange(0, 50), rng.choice(["5", "0:30", "1:00:00", "x" * 300]),
                                   rng.choice(["0", "0.05", "0.1", "x", ""]))]
    return ["%s %d" % (word, rng.randrange(-10 ** 6, 10 ** 6))]


def option_line(rng):
    return "option " + rng.choice(["MultiPV=" + rng.choice(ODD_NUMBERS + ["1", "2", "3", "256", "257", "0"]),
                                   "MultiPV", "Clear Hash", "Clear Hash=1", "Nothing=3", "=", "MultiPV = 2"])


def sizing_line(rng):
    """memory and cores with small sizes (a large table would only take time)."""
    word = rng.choice(["memory", "cores"])
    return "%s %s" % (word, rng.choice([str(rng.randrange(-3, 40)), "", "x", "-0", "1.5"]))


def edit_session(rng):
    lines = ["edit"]
    for _ in range(rng.randrange(0, 12)):
        lines.append(rng.choice(["#", "c", "C", "Ke1", "ke8", "Qd1", "Pa7", "Ph1", "x9", "K",
                                 "Ni9", "P" + random_square(rng), rng.choice("pnbrqkPNBRQK") +
                                 random_square(rng), "a" * 200]))
    # the time per move again, as an interface sends it with a new position
    return lines + [".", "st 0.05"]


def random_line(rng):
    r = rng.random()
    if r < 0.18:
        return [random_move(rng, "nbrqNBRQcatdxk")]
    if r < 0.30:
        return [common_move(rng)]
    if r < 0.40:
        return ["setboard " + mangled_fen(rng, FENS, "pnbrqkPNBRQK12345678/9 -wbKQkqa0", odd_ranks=True)]
    if r < 0.58:
        return numbered(rng, rng.choice(["ping", "st", "sd", "time", "otim", "level"]))
    if r < 0.75:
        return [rng.choice(WORDS) + rng.choice(["", "", " ", " extra words", "\t", "\r"])]
    if r < 0.80:
        return edit_session(rng)
    if r < 0.85:
        return ["".join(rng.choice("abcdefgh12345678 ") for _ in range(rng.randrange(256, 1200)))]
    if r < 0.92:
        return [bytes(rng.randrange(256) for _ in range(rng.randrange(1, 400)))
                .replace(b"\n", b"").decode("latin-1")]
    if r < 0.94:
        return [" " * rng.randrange(1, 300)]
    if r < 0.96:
        return [option_line(rng) if rng.random() < 0.5 else sizing_line(rng)]
    return ["new", "st 0.05"]


def fuzz_input(seed, count):
    rng = random.Random(seed)
    lines = ["xboard", "protover 2", "st 0.05"]
    while len(lines) < count:
        lines += random_line(rng)
    # close an editor session left open, then ask for a sign of life
    lines += [".", "ping 424242"]
    return "\n".join(lines).encode("latin-1") + b"\n"


MOVE = r"[a-h][1-8][a-h][1-8][qrbn]?"
# What analysis mode may print: thinking lines (with a bound mark), the
# status line, a hint, the book's lines, pong, errors and a refused position.
ANALYSIS_LINE = re.compile(r"^(\d+ -?\d+ \d+ \d+ %s( %s)*[?!]?|stat01: \d+ \d+ \d+ \d+ \d+( %s)?|Hint: %s|"
                           r"pong \d+|Error \(.*|tellusererror Illegal position| .*|)$" % (MOVE, MOVE, MOVE, MOVE))
ANALYSIS_WORDS = ["undo", "remove", "new", ".", "hint", "bk", "post", "nopost", "force", "easy", "hard",
                  "analyze", "ping 3", "?", "sd 3", "st 1", "level 40 5 0", "time 500", "otim 500"]


def analysis_line(rng):
    r = rng.random()
    if r < 0.3:
        return common_move(rng) if rng.random() < 0.7 else random_move(rng, "nbrqx")
    if r < 0.4:
        return "usermove " + common_move(rng)
    if r < 0.5:
        return "setboard " + mangled_fen(rng, FENS, "pnbrqkPNBRQK12345678/ -wb", odd_ranks=True)
    if r < 0.6:
        return option_line(rng)
    if r < 0.65:
        return sizing_line(rng)
    if r < 0.7:
        return "".join(chr(rng.randrange(32, 127)) for _ in range(rng.randrange(1, 40)))
    return rng.choice(ANALYSIS_WORDS)


class Fuzz(unittest.TestCase):
    def test_analysis_commands_while_it_searches(self):
        for seed in range(1, 4):
            rng = random.Random(seed)
            x = XboardSession()
            x.send("protover 2", "post", "force", "analyze")
            out = []
            for _ in range(60 if SANITIZED else 150):
                x.send(analysis_line(rng))
                time.sleep(rng.choice([0, 0, 0.001, 0.01, 0.03]))
                out += x.exchange() if rng.random() < 0.1 else []
            out += x.exchange("ping 1") + x.exchange("exit")
            lines = [l for l in out if not l.startswith("feature ")]
            bad = [l for l in lines if not ANALYSIS_LINE.match(l)]
            self.assertEqual(bad, [], "seed %d" % seed)
            self.assertEqual(x.close(), b"", "seed %d" % seed)

    def test_random_lines(self):
        count = 600 if SANITIZED else 2000
        for seed in range(1, 6):
            data = fuzz_input(seed, count)
            proc = run_engine(data, timeout=600)
            self.assertEqual(proc.stderr, b"", "seed %d" % seed)
            self.assertIn(b"\npong 424242\n", proc.stdout, "seed %d" % seed)
            self.assertEqual(proc.returncode, 0, "seed %d" % seed)

    def test_game_longer_than_the_record(self):
        # two bare kings never end their game; "go" after "go" fills the
        # record, after which the engine no longer moves
        data = ("xboard\nsetboard 4k3/8/8/8/8/8/8/4K3 w - -\nsd 1\n" + "go\n" * 4200 +
                "force\nwhite\ne1d1\nping 77\n").encode()
        proc = run_engine(data, timeout=300)
        self.assertEqual(proc.stderr, b"")
        lines = proc.stdout.decode("latin-1").splitlines()
        self.assertEqual(sum(1 for l in lines if l.startswith("move ")), 4096)
        self.assertEqual(lines[-2:], ["Error (unknown command): e1d1", "pong 77"])

    def test_search_after_the_end_of_input(self):
        # Every line and the end of input wait as the engine's reply starts;
        # "sd" ends that search, and "go" starts one without a limit (the
        # set-up took the depth away). It ends all the same, and so does the
        # process.
        data = b"xboard\nst 0.05\ne2e4\nsd 3\nsetboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\ngo\nping 9\n"
        for _ in range(5):
            proc = run_engine(data, timeout=60)
            self.assertEqual((proc.returncode, proc.stderr), (0, b""))
            self.assertEqual(proc.stdout.decode("latin-1").splitlines()[-1], "pong 9")

    def test_input_ending_inside_commands(self):
        for tail in ["edit\n#\nKe1", "edit\n", "setboard", "setboard rnbqkbnr/pp", "ping",
                     "level 40", "e2e4", "go", "\x00", "st 0."]:
            data = b"xboard\nst 0.05\n" + tail.encode("latin-1")
            proc = run_engine(data, timeout=120)
            self.assertEqual(proc.stderr, b"", tail)
            self.assertEqual(proc.returncode, 0, tail)


if __name__ == "__main__":
    unittest.main(verbosity=2)
