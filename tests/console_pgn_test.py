"""PGN between the console and other programs. Games the engine saves are
read back by two independent PGN readers that play every move by their
own rules: pgn-extract (every position as EPD, compared with the positions
of this suite's rules checker) and polyglot (a book built from the game).
A game that xboard writes (two Fair-Max engines playing) loads in the
engine at the position pgn-extract reaches."""
# needs: pgn-extract polyglot xvfb-run xauth xboard fairymax
# labels: gui
import os
import random
import re
import shutil
import subprocess
import tempfile

from console_rules import Position, START_FEN, name
from harness import run_cases, run_engine

P = "Su jugada: "
WORK = tempfile.mkdtemp(prefix="velmira-pgn-")


def program(name_):
    return shutil.which(name_) or os.path.join("/usr/games", name_)


def console(lines):
    """The answers to the lines, through a pipe (no line starts a search)."""
    p = run_engine(("\n".join(lines) + "\n").encode("latin-1"), timeout=120)
    assert p.returncode == 0 and p.stderr == b"", (p.returncode, p.stderr)
    return p.stdout.decode("latin-1").split(P)[1:-1]


def shown_position(answer):
    """Board, side and castling of the FEN record that "d" shows."""
    found = re.search(r"\n FEN: (\S+ \S+ \S+) ", answer)
    assert found, repr(answer)
    return found.group(1)


def epd_positions(pgn_file):
    """Every position of the file's first game as pgn-extract plays it:
    board, side and castling; and what it said on standard error."""
    r = subprocess.run([program("pgn-extract"), "-Wepd", "-s", pgn_file], capture_output=True, text=True,
                       timeout=60)
    assert r.returncode == 0, r
    positions = [" ".join(line.split()[:3]) for line in r.stdout.splitlines() if line.strip()]
    return positions, r.stderr


def random_game(rng, plies):
    """Moves of a random legal game in coordinates, with the positions they
    lead to (the start first). Captures and promotions are favoured, so
    that the game reaches endings with few men and promoted pieces."""
    position, moves, positions = Position(START_FEN), [], [Position(START_FEN).fen()]
    for _ in range(plies):
        legal = position.legal_moves()
        if not legal:
            break
        keen = [m for m in legal if m[2] or position.board[m[1]] is not None]
        move = rng.choice(keen if keen and rng.random() < 0.5 else legal)
        moves.append(name(move[0]) + name(move[1]) + move[2])
        position = position.play(move)
        positions.append(position.fen())
    return moves, positions


def saved_random_games_read_back():
    """Random games, entered in two-player mode and saved: pgn-extract plays
    the saved SAN to the very positions the rules checker reached."""
    for seed in range(1, 9):
        rng = random.Random(seed)
        moves, positions = random_game(rng, 300)
        f = os.path.join(WORK, "random%d.pgn" % seed)
        out = console(["dos"] + moves + ["guardar " + f, "d"])
        assert out[-2] == "Partida guardada en %s\n" % f, out[-2]
        assert all(a == "" for a in out[1:-2]), [a for a in out[1:-2] if a][:3]
        read, errors = epd_positions(f)
        assert "rror" not in errors and "llegal" not in errors and "ailed" not in errors, errors
        expected = [" ".join(p.split()[:3]) for p in positions]
        assert read == expected, (seed, next(i for i, (a, b) in enumerate(zip(read, expected)) if a != b))
        assert shown_position(out[-1]) == expected[-1]


def polyglot_builds_a_book_from_a_saved_game():
    """A drawn game saved by the engine: polyglot plays it into a book with
    one position for every move (draws weigh 1, so every move is kept)."""
    moves = ["e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5", "Bb3", "d6",
             "c3", "O-O", "h3", "Nb8", "d4", "Nbd7"]
    repeat = ["Kh1", "Kh8", "Kg1", "Kg8"] * 2
    f = os.path.join(WORK, "drawn.pgn")
    console(["dos"] + moves + repeat + ["guardar " + f])
    with open(f) as g:
        assert '[Result "1/2-1/2"]' in g.read()
    book = os.path.join(WORK, "drawn.bin")
    r = subprocess.run([program("polyglot"), "make-book", "-pgn", f, "-bin", book, "-min-game", "1"],
                       capture_output=True, text=True, timeout=60, cwd=WORK)
    assert r.returncode == 0 and "all done" in r.stdout, r
    r = subprocess.run([program("polyglot"), "info-book", "-bin", book], capture_output=True, text=True,
                       timeout=60, cwd=WORK)
    white = re.search(r"Positions on lines for white +: +(\d+)", r.stdout)
    black = re.search(r"Positions on lines for black +: +(\d+)", r.stdout)
    assert white and black, r.stdout
    # the repeated positions count once: 20 moves and the 4 of one round
    assert (int(white.group(1)), int(black.group(1))) == (12, 12), r.stdout


def xboard_game_loads():
    """Fairy-Max against itself under xboard, to a depth of 2 plies: xboard
    writes the game with its comments; the engine loads it, shows the
    position pgn-extract reaches, lists as many moves and saves it again
    to the same positions."""
    pgn = os.path.join(WORK, "xboard.pgn")
    fairymax = program("fairymax")
    command = ["xvfb-run", "-a", program("xboard"), "-fcp", fairymax, "-scp", fairymax, "-fd", WORK, "-sd", WORK,
               "-mg", "1", "-tc", "0:30", "-inc", "0", "-depth", "2", "-sgf", pgn, "-noGUI", "-xexit",
               "-matchPause", "500", "-saveSettingsOnExit", "false", "-soundProgram", "",
               "-firstComputerString", "", "-secondComputerString", "", "-adjudicateDrawMoves", "100"]
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300, cwd=WORK)
    with open(pgn, encoding="latin-1") as g:
        text = g.read()
    assert "Fairy-Max" in text and "{" in text, text[:400]
    read, errors = epd_positions(pgn)
    assert len(read) > 10 and "rror" not in errors, (len(read), errors)
    again = os.path.join(WORK, "xboard-again.pgn")
    out = console(["cargar " + pgn, "d", "jugadas", "guardar " + again])
    assert out[0].startswith("Partida cargada de %s\n" % pgn), out[0]
    assert shown_position(out[1]) == read[-1], (out[1], read[-1])
    listed = [w for w in out[2].split() if not re.fullmatch(r"\d+\.|\.\.\.", w)]
    assert len(listed) == len(read) - 1, (len(listed), len(read))
    assert epd_positions(again)[0] == read
    with open(again) as g:
        tags = dict(re.findall(r'^\[(\w+) "(.*)"\]$', g.read(), re.M))
    assert tags["White"].startswith("Fairy-Max") and tags["Black"].startswith("Fairy-Max"), tags


CASES = [saved_random_games_read_back, polyglot_builds_a_book_from_a_saved_game, xboard_game_loads]


def main():
    run_cases(CASES, "PGN")


if __name__ == "__main__":
    main()
