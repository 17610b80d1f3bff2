// The page in a headless chromium, served by tools/web_serve.py: it loads
// with no console error; a game of more than 20 moves is played on the
// board by clicks and drags, every engine move legal by chess.js and the
// board showing the game; take back and new game; the analysis shows a
// line that changes and stops at once; the worker in the browser finds
// what the native bench finds and ends a search within 100 ms of stop.
// With VELMIRA_SHOTS set, screenshots of the game and of the analysis go
// to that folder.
// needs: node emcc chromium
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFile } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import {
    FIDELITY_DEPTH,
    FIDELITY_FENS,
    launchBrowser,
    nativeBench,
    prerequisites,
    serve,
    shotPath,
    site,
    tools,
} from "./web_harness.mjs";

const { Chess, puppeteer } = await prerequisites({ browser: true });

const GAME_MOVES = 21; // full moves of the game, each side
const HUMAN_DEPTH = 3; // the native engine chooses the person's moves
const SETTLE_MS = 3000; // the board's animations are over by then
const STOP_LIMIT_MS = 100;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function uciOf(move) {
    return move.from + move.to + (move.promotion || "");
}

// The person's move: what the native engine plays at a small depth.
function chooseMove(fen) {
    const run = spawnSync(path.join(tools, "bench"), ["--fen", fen, "--depth", String(HUMAN_DEPTH)], { encoding: "utf8" });
    return /move (\S+)/.exec(run.stdout)[1];
}

// Where the page's board shows each man: {square: "wp", ...}.
async function boardMen(page) {
    const men = await page.$$eval("#board g[data-piece]", (groups) =>
        groups.map((g) => [g.getAttribute("data-square"), g.getAttribute("data-piece")]),
    );
    return Object.fromEntries(men);
}

// Waits until the board shows the men where chess.js has them.
async function boardShows(page, chess, message) {
    const wanted = menOf(chess);
    const deadline = Date.now() + SETTLE_MS;
    let shown;
    do {
        shown = await boardMen(page);
        if (JSON.stringify(Object.entries(shown).sort()) === JSON.stringify(Object.entries(wanted).sort())) return;
        await sleep(50);
    } while (Date.now() < deadline);
    assert.deepEqual(shown, wanted, message);
}

function menOf(chess) {
    const men = {};
    for (const row of chess.board()) for (const cell of row) if (cell) men[cell.square] = cell.color + cell.type;
    return men;
}

async function squareCentre(page, square) {
    const box = await (await page.$(`#board rect.square[data-square="${square}"]`)).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A move on the board: two clicks, or a drag in small steps.
async function playOnBoard(page, move, byDrag) {
    const from = await squareCentre(page, move.slice(0, 2));
    const to = await squareCentre(page, move.slice(2, 4));
    if (byDrag) {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps: 8 });
        await page.mouse.up();
    } else {
        await page.mouse.click(from.x, from.y);
        await page.mouse.click(to.x, to.y);
    }
    if (move[4]) {
        const colour = (await page.$eval("#fen", (i) => i.value.split(" ")[1])) === "w" ? "w" : "b";
        const button = `rect.promotion-dialog-button[data-piece="${colour}${move[4]}"]`;
        await page.waitForSelector(button, { visible: true });
        await page.click(button);
    }
}

const pagePlies = (page) => page.$eval("#moves", (list) => (list.dataset.uci ? list.dataset.uci.split(" ") : []));

// Waits until the game has `count` plies, or with `atLeast` that many or
// more (the engine may have answered the person's move already).
async function waitForPlies(page, count, atLeast = false) {
    try {
        await page.waitForFunction(
            (n, more) => {
                const uci = document.getElementById("moves").dataset.uci;
                const plies = uci ? uci.split(" ").length : 0;
                return plies === n || (more && plies > n);
            },
            { timeout: 15000 },
            count,
            atLeast,
        );
    } catch (error) {
        const status = await page.$eval("#status", (s) => s.textContent);
        const shot = shotPath("web-failure.png");
        if (shot) await page.screenshot({ path: shot });
        throw new Error(`not ${count} plies but [${(await pagePlies(page)).join(" ")}], status "${status}"`);
    }
}

// The worker's own messages: the page's engine worker records every
// bestmove it sends, with the time, before the page sees it.
async function watchWorker(page) {
    let resolveWorker;
    const found = new Promise((resolve) => (resolveWorker = resolve));
    page.on("workercreated", async (worker) => {
        if (!worker.url().endsWith("/engine-worker.js")) return;
        await worker.evaluate(() => {
            const post = self.postMessage.bind(self);
            self.bestmoves = [];
            self.postMessage = (message) => {
                if (typeof message === "string" && message.startsWith("bestmove"))
                    self.bestmoves.push({ line: message, at: Date.now() });
                post(message);
            };
        });
        resolveWorker(worker);
    });
    return found;
}

describe("the page in chromium", () => {
    let server;
    let browser;
    let page;
    let worker;
    const problems = []; // console errors, page errors, failed requests

    before(async () => {
        server = await serve();
        browser = await launchBrowser(puppeteer);
        page = await browser.newPage();
        await page.setViewport({ width: 1200, height: 820 });
        page.on("console", (m) => {
            if (m.type() === "error") problems.push("console: " + m.text());
        });
        page.on("pageerror", (e) => problems.push("page error: " + e.message));
        page.on("requestfailed", (r) => problems.push("request failed: " + r.url()));
        page.on("response", (r) => {
            if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
        });
        const watched = watchWorker(page);
        await page.goto(server.url, { waitUntil: "load" });
        await page.waitForFunction(() => / is ready$/.test(document.getElementById("engine-state").textContent), {
            timeout: 30000,
        });
        worker = await watched;
    });

    after(async () => {
        if (browser) await browser.close();
        if (server) server.stop();
    });

    test("the page loads: isolated, the engine ready, the board drawn, no console error", async () => {
        assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
        assert.equal(Object.keys(await boardMen(page)).length, 32);
        assert.deepEqual(problems, []);
    });

    test("served without the isolation headers, the page says what it needs and shows no error", async () => {
        const plain = createServer((request, response) => {
            const file = path.join(site, new URL(request.url, "http://x").pathname.replace(/\/$/, "/index.html"));
            readFile(file, (error, data) => {
                if (error) {
                    response.writeHead(404).end();
                    return;
                }
                const type = { ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml" };
                response.writeHead(200, { "Content-Type": type[path.extname(file)] || "text/html" }).end(data);
            });
        });
        await new Promise((resolve) => plain.listen(0, "127.0.0.1", resolve));
        const tab = await browser.newPage();
        const errors = [];
        tab.on("console", (m) => m.type() === "error" && errors.push(m.text()));
        tab.on("pageerror", (e) => errors.push(e.message));
        await tab.goto(`http://127.0.0.1:${plain.address().port}/`, { waitUntil: "load" });
        await tab.waitForFunction(() => /shared memory/.test(document.getElementById("engine-state").textContent));
        assert.equal(Object.keys(await boardMen(tab)).length, 32, "the board is there all the same");
        assert.deepEqual(errors, []);
        await tab.close();
        plain.close();
    });

    test("a game of more than 20 moves by clicks and drags; take back; new game", async () => {
        await page.select("#move-time", "100");
        const chess = new Chess();
        let engineMoves = 0;
        for (let n = 0; n < GAME_MOVES && !chess.isGameOver(); ++n) {
            const move = chooseMove(chess.fen());
            await playOnBoard(page, move, n % 2 === 1);
            chess.move({ from: move.slice(0, 2), to: move.slice(2, 4), promotion: move[4] });
            await waitForPlies(page, chess.history().length, true);
            if (chess.isGameOver()) break;
            await waitForPlies(page, chess.history().length + 1);
            const sent = await worker.evaluate(() => self.bestmoves.map((b) => b.line));
            const reply = sent[sent.length - 1].split(" ")[1];
            assert.ok(
                chess.moves({ verbose: true }).some((m) => uciOf(m) === reply),
                `engine move ${reply} in ${chess.fen()}`,
            );
            chess.move({ from: reply.slice(0, 2), to: reply.slice(2, 4), promotion: reply[4] });
            ++engineMoves;
            assert.deepEqual(await pagePlies(page), chess.history({ verbose: true }).map(uciOf));
            await boardShows(page, chess, "the board shows the game");
        }
        assert.ok(chess.history().length >= 2 * 20, `only ${chess.history().length} plies`);
        assert.equal(engineMoves, (await worker.evaluate(() => self.bestmoves.length)), "one search a move");
        assert.match(await page.$eval("#pgn", (t) => t.value), /\[White "You"\][^]*1\. \S+ \S+ 2\./);
        const shot = shotPath("web-game.png");
        if (shot) await page.screenshot({ path: shot });

        await page.click("#take-back");
        chess.undo();
        chess.undo();
        await waitForPlies(page, chess.history().length);
        await boardShows(page, chess, "taken back to the person's move");
        assert.match(await page.$eval("#status", (s) => s.textContent), /^Your move/);

        await page.click("#new-game");
        await waitForPlies(page, 0);
        await boardShows(page, new Chess(), "a new game");
        assert.equal(await worker.evaluate(() => self.bestmoves.length), engineMoves, "no search after new game");
        assert.deepEqual(problems, []);
    });

    test("set up from FEN, promotions through the dialog, a mate ends the game, black for the person", async () => {
        const setUp = async (fen) => {
            await page.$eval("#fen", (input, text) => (input.value = text), fen);
            await page.click("#set-up");
            await waitForPlies(page, 0);
            await boardShows(page, new Chess(fen), "the position set up");
        };
        // e8=N gives check; the engine answers with a legal move
        await setUp("8/4P1k1/8/8/8/8/1P6/K7 w - - 0 1");
        await playOnBoard(page, "e7e8n", false);
        await waitForPlies(page, 2);
        const chess = new Chess("8/4P1k1/8/8/8/8/1P6/K7 w - - 0 1");
        chess.move("e8=N+");
        const [, reply] = await pagePlies(page);
        assert.ok(chess.moves({ verbose: true }).some((m) => uciOf(m) === reply), reply);
        assert.match(await page.$eval("#moves", (l) => l.textContent), /e8=N\+/);
        assert.match(await page.$eval("#pgn", (t) => t.value), /\[FEN "8\/4P1k1\/8\/8\/8\/8\/1P6\/K7 w - - 0 1"\]/);

        // e8=Q mates: the game is over, the engine does not move
        await setUp("k7/4P3/1K6/8/8/8/8/8 w - - 0 1");
        const searches = await worker.evaluate(() => self.bestmoves.length);
        await playOnBoard(page, "e7e8q", true);
        await waitForPlies(page, 1);
        await page.waitForFunction(() => document.getElementById("status").textContent === "White wins by checkmate");
        await sleep(300);
        assert.equal(await worker.evaluate(() => self.bestmoves.length), searches);
        assert.match(await page.$eval("#pgn", (t) => t.value), /e8=Q# 1-0\s*$/);

        // black for the person: the engine opens, the board turns
        await page.click("#new-game");
        await page.select("#side", "b");
        await waitForPlies(page, 1);
        const [a1, a8, h1] = [await squareCentre(page, "a1"), await squareCentre(page, "a8"), await squareCentre(page, "h1")];
        assert.ok(a1.y < a8.y && a1.x > h1.x, "black at the bottom");
        await page.select("#side", "w");
        await waitForPlies(page, 2);
        assert.deepEqual(problems, []);
    });

    test("analysis: a line that changes as the search deepens and with the board; stop ends it at once", async () => {
        await page.click("#mode-analysis");
        await page.click("#new-game");
        await waitForPlies(page, 0);
        const seen = new Set();
        const deadline = Date.now() + 10000;
        while (seen.size < 3 && Date.now() < deadline) {
            seen.add(await page.$eval("#thinking", (t) => t.textContent));
            await sleep(100);
        }
        assert.ok(seen.size >= 3, "the line changes: " + [...seen].join(" | "));
        const startLine = await page.$eval("#search-lines li", (li) => li.textContent);
        assert.match(startLine, /^[+−#-]?[\d.]+ [a-hNBRQKO]/);

        // a move on the board: the analysis of the new position
        await playOnBoard(page, "e2e4", false);
        await waitForPlies(page, 1);
        await page.waitForFunction(
            () => /^(Black to move)/.test(document.getElementById("status").textContent) &&
                / depth (1[0-9]|[6-9]) /.test(" " + document.getElementById("search-figures").textContent),
            { timeout: 10000 },
        );
        const line = await page.$eval("#search-lines li", (li) => li.textContent.split(" ").slice(1));
        const after = new Chess();
        after.move("e4");
        for (const san of line) after.move(san); // each move legal in turn
        const shot = shotPath("web-analysis.png");
        if (shot) await page.screenshot({ path: shot });

        const before = await worker.evaluate(() => self.bestmoves.length);
        const clicked = await page.evaluate(() => {
            const at = Date.now();
            document.getElementById("analysis-toggle").click();
            return at;
        });
        await worker.evaluate((n) => new Promise((resolve) => {
            const look = () => (self.bestmoves.length > n ? resolve() : setTimeout(look, 5));
            look();
        }), before);
        const stopped = await worker.evaluate(() => self.bestmoves[self.bestmoves.length - 1].at);
        assert.ok(stopped - clicked < STOP_LIMIT_MS, `the search ended ${stopped - clicked} ms after Stop`);
        const figures = await page.$eval("#search-figures", (p) => p.textContent);
        await sleep(300);
        assert.equal(await page.$eval("#search-figures", (p) => p.textContent), figures, "no more lines");
        await page.click("#mode-play");
        assert.deepEqual(problems, []);
    });

    test("the worker in chromium: the native bench's nodes, score and move; isready and stop in a search", async () => {
        const tab = await browser.newPage();
        await tab.goto(server.url, { waitUntil: "load" });
        const found = await tab.evaluate(
            async (fens, depth, stopLimit) => {
                const engine = new Worker("engine-worker.js");
                const lines = [];
                let wake = () => {};
                engine.onmessage = (e) => {
                    if (typeof e.data === "string") lines.push({ line: e.data, at: performance.now() });
                    wake();
                };
                let read = 0;
                const take = async (until) => {
                    for (;;) {
                        for (let i = read; i < lines.length; ++i)
                            if (until(lines[i].line)) {
                                const taken = lines.slice(read, i + 1);
                                read = i + 1;
                                return taken;
                            }
                        await new Promise((resolve) => (wake = resolve));
                    }
                };
                const results = [];
                engine.postMessage("uci");
                await take((l) => l === "uciok");
                for (const fen of fens) {
                    for (const l of ["ucinewgame", "position fen " + fen, "go depth " + depth]) engine.postMessage(l);
                    const taken = await take((l) => l.startsWith("bestmove"));
                    const info = taken.filter((t) => / pv /.test(t.line)).pop().line;
                    results.push({
                        nodes: Number(/ nodes (\d+)/.exec(info)[1]),
                        score: Number(/ score cp (-?\d+)/.exec(info)[1]),
                        move: taken.pop().line.split(" ")[1],
                    });
                }
                const stops = [];
                for (let i = 0; i < 3; ++i) {
                    engine.postMessage("position fen " + fens[1]);
                    engine.postMessage("go infinite");
                    await take((l) => / depth 8 /.test(l));
                    engine.postMessage("isready");
                    const ready = await take((l) => l === "readyok" || l.startsWith("bestmove"));
                    if (ready.pop().line !== "readyok") return { error: "bestmove before stop" };
                    await new Promise((resolve) => setTimeout(resolve, 200));
                    const at = performance.now();
                    engine.postMessage("stop");
                    const taken = await take((l) => l.startsWith("bestmove"));
                    stops.push(taken.pop().at - at);
                }
                engine.terminate();
                return { results, stops, stopLimit };
            },
            FIDELITY_FENS,
            FIDELITY_DEPTH,
            STOP_LIMIT_MS,
        );
        assert.equal(found.error, undefined, "isready is answered while the search goes on");
        FIDELITY_FENS.forEach((fen, i) => {
            const native = nativeBench(fen, FIDELITY_DEPTH);
            assert.deepEqual(
                found.results[i],
                { nodes: native.nodes + native.qnodes, score: native.score, move: native.move },
                fen,
            );
        });
        for (const ms of found.stops) assert.ok(ms < STOP_LIMIT_MS, `bestmove ${ms.toFixed(1)} ms after stop`);
        await tab.close();
    });
});
