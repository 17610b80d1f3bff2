#!/usr/bin/env python3
"""The calibration of the strength setting: the engine at each setting
(UCI_LimitStrength and UCI_Elo) plays a match refereed by tools/match.py
against an opponent of known strength on the yardstick's scale, Debian's
stockfish 15.1 with UCI_LimitStrength (1350 to 2850): stockfish at the same
UCI_Elo where it has one, else an anchor below its range. Run by hand (it
takes long); the README gives the figures it printed.

    tools/strength_calibration.py --engine build/velmira [--setting 1000 ...]
        [--games 100] [--base 10] [--increment 0.1] [--cores 0 --cores 1 ...]
        [--anchor NAME=ELO ...] [--opponent SETTING=NAME ...]

Opponents by name: sfN is stockfish at UCI_Elo N, fmN fairymax with a depth
limit of N plies (sd N; no clock-dependence, so it cannot lose on time). The
default opponents: stockfish at the setting itself from 1350 up, else
stockfish at 1350 (the scale's extension below it is the Elo formula's);
"full" (the engine without the limit) meets sf1950. An anchor's strength
(the fairymax ones) comes from matches against stockfish, measured by this
tool too: `--setting fm1 --opponent fm1=sf1350` plays fairymax against
stockfish; give the figure then with --anchor fm1=ELO+-MARGIN.

Each row gives the games, the score with its 95 % error margin, the Elo
difference it means and the strength on the scale (the opponent's plus the
difference, with the opponent's own margin added in quadrature), and the
losses on time and illegal moves of either side."""
import argparse
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import match  # noqa: E402

STOCKFISH = shutil.which("stockfish") or "/usr/games/stockfish"
FAIRYMAX = shutil.which("fairymax") or "/usr/games/fairymax"
# Measured with this tool at 10 s + 0.1 s against sf1350 (the README's figures): elo and its 95 % margin.
ANCHORS = {"fm1": (963, 69)}
SETTINGS = ["1000", "1200", "1400", "1600", "1800", "full"]
FULL_ELO = 1950   # the figure of full strength, search/strength.h's STRENGTH_FULL_ELO


def opponent_setup(name):
    if name.startswith("sf"):
        options = [("UCI_LimitStrength", "true"), ("UCI_Elo", name[2:]), ("Threads", "1"), ("Hash", "16"),
                   # stockfish's own 10 ms lose it a game on time now and then at 10 s + 0.1 s
                   ("Move Overhead", "100")]
        return {"command": STOCKFISH, "protocol": "uci", "options": options, "name": name}
    if name.startswith("fm"):
        return {"command": FAIRYMAX, "protocol": "xboard", "options": [], "name": name, "commands": ["sd " + name[2:]]}
    raise SystemExit("unknown opponent %s" % name)


def player_setup(engine, setting):
    """The engine at a setting, or an opponent playing as the first side."""
    if setting == "full":
        return {"command": engine, "protocol": "uci", "options": [], "name": "full"}
    if not setting.isdigit():
        return opponent_setup(setting)
    options = [("UCI_LimitStrength", "true"), ("UCI_Elo", setting)]
    return {"command": engine, "protocol": "uci", "options": options, "name": "elo" + setting}


def default_opponent(setting):
    if setting == "full":
        return "sf%d" % FULL_ELO
    if not setting.isdigit():
        return "sf1350"
    elo = int(setting)
    return "sf%d" % elo if elo >= 1350 else "sf1350"


def strength_of(name, anchors):
    if name.startswith("sf"):
        return int(name[2:]), 0
    return anchors[name]


def play(first, second, games, random_plies, control, slots):
    tasks = []
    for number, start, first_white in match.schedule(games, random_plies, None, True):
        white, black = (first, second) if first_white else (second, first)
        tasks.append(((number, first_white), white, black, start))
    results = []
    for (number, first_white), g in match.play_tasks(tasks, control, slots):
        results.append((number, first_white, g))
        white, black = (first, second) if first_white else (second, first)
        print("  game %3d  %s-%s  %s  %s" % (number + 1, white["name"], black["name"], g.score, g.reason), flush=True)
    return results


def row(setting, first, second, results, anchors):
    scores = [g.score if fw else 1.0 - g.score for _, fw, g in results]
    mean, margin = match.score_with_margin(scores)
    difference = match.elo(mean)
    low, high = match.elo(mean - margin), match.elo(mean + margin)
    base, base_margin = strength_of(second["name"], anchors)
    spread = math.hypot((high - low) / 2, base_margin)
    faults = {}
    for name in (first["name"], second["name"]):
        faulty = [g for _, _, g in results if g.fault == name]
        faults[name] = (sum("on time" in g.reason for g in faulty), sum("illegal" in g.reason for g in faulty),
                        sum(len(g.warnings[name]) for _, _, g in results))
    wins, losses = scores.count(1.0), scores.count(0.0)
    return ("%-6s %-7s %4d  +%d =%d -%d  %5.1f %% +- %4.1f %%  %+5.0f [%+.0f, %+.0f]  %5.0f +- %3.0f   "
            "time %d/%d  illegal %d/%d  line warnings %d/%d" % (setting, second["name"], len(scores), wins, len(scores) - wins - losses,
                                           losses, 100 * mean, 100 * margin, difference, low, high,
                                           base + difference, spread, faults[first["name"]][0],
                                           faults[second["name"]][0], faults[first["name"]][1],
                                           faults[second["name"]][1], faults[first["name"]][2],
                                           faults[second["name"]][2]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--engine", required=True)
    ap.add_argument("--setting", action="append", help="an Elo setting, full, or an anchor's name")
    ap.add_argument("--opponent", action="append", default=[], metavar="SETTING=NAME")
    ap.add_argument("--anchor", action="append", default=[], metavar="NAME=ELO[+-MARGIN]")
    ap.add_argument("--games", type=int, default=100)
    ap.add_argument("--base", type=int, default=10)
    ap.add_argument("--increment", type=float, default=0.1)
    ap.add_argument("--random-plies", type=int, default=0)
    ap.add_argument("--cores", action="append", default=[], help="the cores of one game slot")
    args = ap.parse_args()
    anchors = dict(ANCHORS)
    for a in args.anchor:
        name, _, figure = a.partition("=")
        elo, _, margin = figure.partition("+-")
        anchors[name] = (int(elo), int(margin or 0))
    chosen = dict(o.split("=", 1) for o in args.opponent)
    control = (0, args.base, args.increment)
    slots = [match.parse_cores(c) for c in args.cores] or [None, None]
    rows = []
    for setting in args.setting or SETTINGS:
        first = player_setup(args.engine, setting)
        second = opponent_setup(chosen.get(setting, default_opponent(setting)))
        print("%s against %s" % (first["name"], second["name"]), flush=True)
        results = play(first, second, args.games, args.random_plies, control, slots)
        rows.append(row(setting, first, second, results, anchors))
        print(rows[-1], flush=True)
    print("setting against games  result     score            elo difference      strength     faults (ours/theirs)")
    for r in rows:
        print(r)


if __name__ == "__main__":
    main()
