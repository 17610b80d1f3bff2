"""Every command that sets the board or the side to move, at the console
(through a pseudo-terminal), in protocol mode and in UCI mode (through a
pipe): none
may leave a position in which the side not to move is in check. Each row
runs its commands, looks for the refusal it expects, and then lets the
engine search: its move must be legal, by the rules in console_rules.py,
in the position the row expects (the one from before a refused command).
At the console "d" must show that position too."""

import os
import re
import sys

import harness
from console_rules import Position, START_FEN, parse_console_move, square
CONSOLE_REFUSAL = "ERROR, POSICION ILEGAL \n"
PROTOCOL_REFUSAL = "tellusererror Illegal position\n"
CASTLING_GAME = "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1".split()


def position_after(fen, moves):
    """The rules' position after coordinate moves from `fen`."""
    p = Position(fen)
    for m in moves:
        move = (square(m[:2]), square(m[2:4]), m[4:])
        assert move in p.legal_moves(), "row error: %s is illegal" % m
        p = p.play(move)
    return p


def flipped(p):
    q = p.copy()
    q.side = "b" if p.side == "w" else "w"
    q.ep = None
    return q


# (what is tried, the commands, the refusal expected in the output, the
#  position the engine must then search)
CONSOLE_ROWS = [
    ("C after a promotion that gives check",
     ["edit", "# Ka1 Pb7 c Kh8 .", "dos", "b7b8q", "c"], CONSOLE_REFUSAL,
     position_after("7k/1P6/8/8/8/8/8/K7 w - -", ["b7b8q"])),
    ("C with the black king in check from a queen",
     ["dos", "e2e4", "f7f6", "d1h5", "c"], CONSOLE_REFUSAL,
     position_after(START_FEN, ["e2e4", "f7f6", "d1h5"])),
    ("C twice gives the move back",
     ["dos", "e2e4", "c", "c"], "",
     flipped(flipped(position_after(START_FEN, ["e2e4"])))),
    ("the editor with the side not to move in check starts a new game",
     ["edit", "# Ke1 Qe2 c ke8 ."], CONSOLE_REFUSAL, Position(START_FEN)),
    ("R after C takes back the move that was made, by its mover",
     ["dos"] + CASTLING_GAME + ["c", "r", "c6d4"], "Jugada ilegal o Comando no reconocido\n",
     position_after(START_FEN, CASTLING_GAME[:-1])),
    ("R after C twice",
     ["dos", "e2e4", "e7e5", "c", "c", "r"], "",
     position_after(START_FEN, ["e2e4"])),
]

PROTOCOL_ROWS = [
    ("white after a promotion that gives check",
     ["setboard 7k/1P6/8/8/8/8/8/K7 w", "force", "b7b8q", "white"], PROTOCOL_REFUSAL,
     position_after("7k/1P6/8/8/8/8/8/K7 w - -", ["b7b8q"])),
    ("black after a promotion that gives check",
     ["setboard 7k/8/8/8/8/8/2p5/K7 b", "force", "c2c1q", "black"], PROTOCOL_REFUSAL,
     position_after("7k/8/8/8/8/8/2p5/K7 b - -", ["c2c1q"])),
    ("white when white is to move already",
     ["new", "force", "e2e4", "e7e5", "white", "white"], "",
     position_after(START_FEN, ["e2e4", "e7e5"])),
    ("playother keeps the side to move",
     ["setboard 7k/1P6/8/8/8/8/8/K7 w", "force", "b7b8q", "playother"], "",
     position_after("7k/1P6/8/8/8/8/8/K7 w - -", ["b7b8q"])),
    ("setboard with the side not to move in check starts a new game",
     ["setboard 4k3/8/8/8/8/8/8/4R1K1 w - -", "force"], PROTOCOL_REFUSAL, Position(START_FEN)),
    ("setboard with a rank of more than eight squares",
     ["setboard 88888888/8/8/8/8/8/8/k6K w", "force"], PROTOCOL_REFUSAL, Position(START_FEN)),
    ("edit with the side not to move in check starts a new game",
     ["force", "edit", "#", "Ke1", "Qe2", "c", "ke8", "."], CONSOLE_REFUSAL, Position(START_FEN)),
    ("undo after white takes back the castling by its mover",
     ["new", "force"] + CASTLING_GAME + ["white", "undo", "c6d4"], "Error (unknown command): c6d4\n",
     position_after(START_FEN, CASTLING_GAME[:-1])),
    ("undo after white, then moves that would put the king in check",
     ["new", "force", "e2e4", "g8f6", "e1e2", "white", "undo", "f6g4", "a2a3", "g4e5", "a3a4",
      "e5d3", "h2h3", "d3e1"], "Error (unknown command): d3e1\n",
     position_after(START_FEN, ["e2e4", "g8f6", "a2a3"])),
    ("remove after white",
     ["new", "force", "e2e4", "e7e5", "g1f3", "white", "remove"], "",
     position_after(START_FEN, ["e2e4"])),
]


UCI_ROWS = [
    ("a FEN with the side not to move in check keeps the position before",
     ["position startpos moves e2e4 f7f6 d1h5", "position fen 1Q5k/8/8/8/8/8/8/K7 w - - 0 1"],
     "info string illegal position", position_after(START_FEN, ["e2e4", "f7f6", "d1h5"])),
    ("a FEN with a rank of more than eight squares",
     ["position fen 88888888/8/8/8/8/8/8/k6K w - - 0 1"], "info string malformed FEN", Position(START_FEN)),
    ("a move list stops before a move of the side not to move",
     ["position fen 7k/1P6/8/8/8/8/8/K7 w - - 0 1 moves b7b8q a1a2"], "info string illegal move a1a2",
     position_after("7k/1P6/8/8/8/8/8/K7 w - -", ["b7b8q"])),
]


def check_console_move(position, text):
    move = parse_console_move(text)[1]
    assert move in position.legal_moves(), "illegal engine move %s in %s" % (text, position.fen())


def console_row(lines, refusal, position):
    c = harness.start()
    out = ""
    for line in lines:
        if line == "edit":
            c.type(b"edit\n")
            continue
        out += c.send(line)
    assert refusal in out, "no %r in %r" % (refusal, out)
    shown = c.send("d")
    assert "\n FEN: %s " % position.fen() in shown, (shown, position.fen())
    if position.legal_moves():
        harness.set_depth(c, 3)
        reply = re.findall(r"Mi jugada: (\S+)", c.send("go", 120))
        assert len(reply) == 1, reply
        check_console_move(position, reply[0])
    status = c.end_input()
    assert status == 0 and c.stderr == b"", (status, c.stderr)


def protocol_row(lines, refusal, position):
    e = harness.XboardSession()
    out = "".join(line + "\n" for line in e.exchange(*lines))
    assert refusal in out, "no %r in %r" % (refusal, out)
    if position.legal_moves():
        reply = e.searched_move("sd 3", "go")   # nothing more is sent while it searches
        move = (square(reply[:2]), square(reply[2:4]), reply[4:])
        assert move in position.legal_moves(), "illegal engine move %s in %s" % (reply, position.fen())
    e.send("quit")
    status = e.proc.wait(30 * harness.SLOWDOWN)
    err = e.close()
    assert status == 0 and err == b"", (status, err)


def uci_row(lines, refusal, position):
    e = harness.UciEngine()
    out = "".join(line + "\n" for line in e.exchange(*lines))
    assert refusal in out, "no %r in %r" % (refusal, out)
    if position.legal_moves():
        # nothing more is sent while it searches
        reply = e.search("go depth 3", timeout=120 * harness.SLOWDOWN)[1]
        move = (square(reply[:2]), square(reply[2:4]), reply[4:])
        assert move in position.legal_moves(), "illegal engine move %s in %s" % (reply, position.fen())
    e.send("quit")
    status, err = e.finish(30 * harness.SLOWDOWN)
    assert status == 0 and err == b"", (status, err)


def suite_fens():
    text = open(os.path.join(harness.SOURCE, "frontend", "testsuite.cpp")).read()
    return re.findall(r'\{"(?:[^"\\]|\\.)*",\s*"([^"]+)"\}', text)


def suite_row():
    """The test suite's positions are all accepted as they are set up."""
    fens = suite_fens()
    assert len(fens) == 35, len(fens)
    e = harness.XboardSession()
    out = e.exchange(*["setboard " + f for f in fens])
    assert out == [], out
    for fen in fens:
        p = Position(fen)
        assert not flipped(p).in_check(), "entry %s: the side not to move is in check" % fen
    e.close()


def main():
    failures = 0
    rows = [("console: " + w, console_row, r) for w, *r in CONSOLE_ROWS]
    rows += [("protocol: " + w, protocol_row, r) for w, *r in PROTOCOL_ROWS]
    rows += [("uci: " + w, uci_row, r) for w, *r in UCI_ROWS]
    rows.append(("test suite positions", lambda: suite_row(), []))
    for what, run, args in rows:
        try:
            run(*args)
        except Exception as e:   # report every row, then fail
            failures += 1
            print("FAIL %s: %s: %s" % (what, type(e).__name__, e))
        finally:
            harness.stop_all()
    if failures:
        sys.exit("%d of %d rows failed" % (failures, len(rows)))


if __name__ == "__main__":
    main()
