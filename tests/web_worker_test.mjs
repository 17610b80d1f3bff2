// The browser build's engine worker under node: a whole UCI session over
// messages (uci, isready, position, go depth, go movetime, go infinite with
// isready and stop while it searches, quit), bad input, and searches to a
// fixed depth that find what the native bench finds.
// needs: node emcc
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { FIDELITY_DEPTH, FIDELITY_FENS, NodeEngine, nativeBench, prerequisites, searchResult } from "./web_harness.mjs";

const { Chess } = await prerequisites();

function legalMoves(fen, moves = []) {
    const chess = new Chess(fen);
    for (const m of moves) chess.move({ from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4] });
    return chess.moves({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ""));
}

const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

describe("the engine's worker under node", () => {
    let engine;
    before(() => {
        engine = new NodeEngine();
    });
    after(() => engine.close());

    test("uci and isready: the engine names itself and its options, from the first line", async () => {
        const lines = await engine.exchange("uci", "uciok");
        assert.match(lines[0], /^id name Velmira/);
        assert.equal(lines[1], "id author the Velmira II developers");
        for (const name of ["Hash", "Threads", "Move Overhead"])
            assert.ok(lines.some((l) => l.startsWith(`option name ${name} type spin`)), name);
        assert.deepEqual(await engine.exchange("isready", "readyok"), ["readyok"]);
    });

    test("go depth: every depth reported, a legal move", async () => {
        const moves = ["e2e4", "c7c5", "g1f3"];
        const lines = await engine.exchange([`position startpos moves ${moves.join(" ")}`, "go depth 6"], "bestmove");
        const { infos, move } = searchResult(lines);
        const depths = new Set(infos.map((l) => Number(/ depth (\d+)/.exec(l)[1])));
        assert.deepEqual([...depths], [1, 2, 3, 4, 5, 6]);
        assert.ok(legalMoves(START, moves).includes(move), move);
    });

    test("go movetime: the move comes within that time (an iteration that could not end is not begun)", async () => {
        const sent = engine.send("position startpos");
        engine.send("go movetime 300");
        const lines = await engine.take((l) => l.startsWith("bestmove"));
        const took = lines[lines.length - 1].at - sent;
        assert.ok(took >= 100 && took <= 400, `bestmove after ${took.toFixed(0)} ms`);
        assert.ok(legalMoves(START).includes(searchResult(lines.map((l) => l.line)).move));
    });

    test("go infinite: isready answered and stop obeyed while it searches", async () => {
        engine.send("position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
        engine.send("go infinite");
        await engine.take((l) => / depth 6 /.test(l));
        const asked = engine.send("isready");
        const ready = await engine.take((l) => l === "readyok" || l.startsWith("bestmove"));
        assert.equal(ready[ready.length - 1].line, "readyok", "the search answers isready and goes on");
        assert.ok(ready[ready.length - 1].at - asked < 100);
        assert.deepEqual(
            (await engine.idle(300)).filter((l) => l.startsWith("bestmove")),
            [],
            "no bestmove before stop",
        );
        const stopped = engine.send("stop");
        const end = await engine.take((l) => l.startsWith("bestmove"), 2000);
        const took = end[end.length - 1].at - stopped;
        assert.ok(took < 100, `bestmove ${took.toFixed(1)} ms after stop`);
    });

    test("several lines in one message, and bad input, leave the engine working", async () => {
        const lines = await engine.exchange("position startpos moves e2e4\ngo depth 3", "bestmove");
        assert.ok(legalMoves(START, ["e2e4"]).includes(searchResult(lines).move));
        const cases = [
            ["position fen 8/8/8/8 w", /^info string /],
            ["go depth x", /^info string go: ignored/],
            ["setoption name Hash value 2048", /^info string no memory for a 2048 MiB hash table/],
            ["x".repeat(5000), /^info string unknown command ignored/],
            // messages of several MB: each is handed to the engine in pieces
            ...[1400000, 2000000, 3000000].map((n) => [
                "isready " + "é".repeat(n),
                /^info string a line of more than 1048576 characters was ignored/,
            ]),
        ];
        for (const [line, note] of cases) {
            const answer = (await engine.exchange([line, "isready"], "readyok")).filter((l) => l !== "readyok");
            if (line.startsWith("go ")) {
                // a search without a depth still searches: stop it
                await engine.exchange("stop", "bestmove");
            }
            assert.ok(answer.some((l) => note.test(l)), `${line.slice(0, 40)}: ${answer.join(" | ")}`);
        }
        const after = await engine.exchange(["position startpos", "go depth 4"], "bestmove");
        assert.ok(legalMoves(START).includes(searchResult(after).move));
    });

    test("go depth N finds the nodes, score and move of the native bench", async () => {
        for (const fen of FIDELITY_FENS) {
            const native = nativeBench(fen, FIDELITY_DEPTH);
            const lines = await engine.exchange(
                ["ucinewgame", `position fen ${fen}`, `go depth ${FIDELITY_DEPTH}`],
                "bestmove",
            );
            const found = searchResult(lines);
            assert.deepEqual(
                { nodes: found.nodes, score: found.score, move: found.move },
                { nodes: native.nodes + native.qnodes, score: native.score, move: native.move },
                fen,
            );
        }
    });

    test("quit ends the engine", async () => {
        engine.send("quit");
        const deadline = performance.now() + 5000;
        while (engine.exit === null && performance.now() < deadline) await new Promise((r) => setTimeout(r, 20));
        assert.equal(engine.exit, 0);
    });
});
