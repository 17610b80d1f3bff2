""""TEST" through the real binary. A key typed during the first search stops
it; the key stays waiting, so every later search of the suite stops at its
first look at the keyboard and plays at once. The suite still prints its 35
headings and makes 34 legal moves, and the key begins the next line read."""

import os
import re
import sys

import harness
from console_rules import Position, parse_console_move, name

WHITE = " BLANCAS JUEGAN \n\n"
BLACK = " NEGRAS JUEGAN  \n\n"


def suite_positions():
    text = open(os.path.join(harness.SOURCE, "frontend", "testsuite.cpp")).read()
    entries = re.findall(r'\{"((?:[^"\\]|\\.)*)",\s*"([^"]+)"\}', text)
    return [(h.encode().decode("unicode_escape"), f) for h, f in entries]


def check_legal(fen, text):
    position = Position(fen)
    move = parse_console_move(text)[1]
    assert move in position.legal_moves(), "entry %s: illegal %s" % (fen, text)
    return position.play(move)


def main():
    suite = suite_positions()
    assert len(suite) == 35, len(suite)
    c = harness.start()
    c.type(b"test\n")
    c.expect(suite[0][0].encode() + BLACK.encode(), 60)
    c.type(b"x")                                # stops the first search
    out = suite[0][0] + BLACK + c.prompt(300)
    at = 0
    last = None
    for number, (heading, fen) in enumerate(suite, 1):
        start = out.find(heading, at)
        assert start >= 0, "heading %d missing" % number
        banner = WHITE if Position(fen).side == "w" else BLACK
        assert out.startswith(banner, start + len(heading)), "banner %d" % number
        at = start + len(heading) + len(banner)
        end = out.find(suite[number][0], at) if number < len(suite) else len(out)
        part = out[at:end]
        replies = re.findall(r"Mi jugada: (\S+)", part)
        if number == 13:
            assert part == "", "entry 13 searched: %r" % part[:200]
            continue
        assert len(replies) == 1, "entry %d: %d replies" % (number, len(replies))
        last = check_legal(fen, replies[0])
        # No side banner after the engine's move while the suite runs.
        assert not part.rstrip().endswith("JUEGAN"), "banner after move %d" % number
    assert out.count("mov = ") == 35 and out.count("Mi jugada: ") == 34

    # The typed key begins the next line: "x" and a line end make "X".
    assert c.send("") == "Jugada ilegal o Comando no reconocido\n"
    # The board holds entry 35 after the engine's move; banners stay off
    # after the engine's moves until "new".
    shown = c.send("d")
    assert "\n FEN: %s " % last.fen() in shown, (shown, last.fen())
    assert shown.endswith(WHITE if last.side == "w" else BLACK), repr(shown)
    harness.set_depth(c, 2)
    move = last.legal_moves()[0]
    out = c.send(name(move[0]) + name(move[1]) + move[2], 60)
    assert "Mi jugada: " in out and not out.endswith("JUEGAN  \n\n") and not out.endswith(WHITE), out[-200:]
    assert c.send("new") == ""
    harness.set_depth(c, 2)
    out = c.send("e2e4", 60)
    assert out.endswith(WHITE), out[-200:]
    status = c.end_input()
    assert status == 0 and c.stderr == b"", (status, c.stderr)
    print("test suite through the console: 35 headings, 34 legal moves")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        sys.exit("FAIL: %s" % e)
