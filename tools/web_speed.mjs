// Speed of the browser build beside the native engine, run by hand (not a
// test). The bench positions are searched to a fixed depth through UCI
// (ucinewgame, position fen, go depth) by the native engine, by the
// engine's worker under node and by the worker in a headless chromium, in
// rounds that take the three in turn. Per runner it prints the median of
// the rounds' node rates (the nodes and the time of each search's last
// info line, summed over the positions) and the ratio to the native rate;
// the node totals must agree.
//
//   taskset -c 3,4 node --no-experimental-fetch tools/web_speed.mjs [--depth N] [--rounds N]
//       [--build build] [--web build-web]
//
// --build holds the native velmira and bench (default build), --web the
// browser build (default build-web, from `make web`). Run it under taskset
// so that every runner has the same cores; the engine searches on one.
import { spawn, spawnSync } from "node:child_process";
import path from "node:path";
import { createInterface } from "node:readline";

const args = { depth: 9, rounds: 5, build: "build", web: "build-web" };
for (let i = 2; i < process.argv.length; i += 2) {
    const name = process.argv[i].replace(/^--/, "");
    if (!(name in args) || i + 1 >= process.argv.length) {
        console.error("usage: web_speed.mjs [--depth N] [--rounds N] [--build DIR] [--web DIR]");
        process.exit(2);
    }
    args[name] = typeof args[name] === "number" ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
process.env.VELMIRA_WEB_BUILD = path.resolve(args.web);
process.env.VELMIRA_TOOLS = path.resolve(args.build);
const { NodeEngine, launchBrowser, prerequisites, serve } = await import("../tests/web_harness.mjs");
const { puppeteer } = await prerequisites({ browser: true });

// The bench list: each line of `bench --depth 1` ends with its FEN.
function benchPositions() {
    const run = spawnSync(path.join(args.build, "bench"), ["--depth", "1"], { encoding: "utf8" });
    return run.stdout
        .split("\n")
        .filter((l) => /^\s*\d+\s+nodes/.test(l))
        .map((l) => l.replace(/^.*move \S+\s+/, "").trim());
}

const lastInfo = (lines) => lines.filter((l) => / pv /.test(l)).pop();
const figure = (line, name) => Number(new RegExp(` ${name} (\\d+)`).exec(line)[1]);

// One search per position: [{nodes, ms}].
async function searchAll(exchange, fens) {
    const found = [];
    for (const fen of fens) {
        const lines = await exchange(["ucinewgame", "position fen " + fen, "go depth " + args.depth]);
        const info = lastInfo(lines);
        found.push({ nodes: figure(info, "nodes"), ms: figure(info, "time") });
    }
    return found;
}

async function nativeRun(fens) {
    const engine = spawn(path.join(args.build, "velmira"), [], { stdio: ["pipe", "pipe", "inherit"] });
    const lines = createInterface({ input: engine.stdout });
    let waiting = null;
    const got = [];
    lines.on("line", (l) => {
        got.push(l);
        if (waiting && waiting.until(l)) {
            waiting.resolve(got.splice(0));
            waiting = null;
        }
    });
    const exchange = (sent, until = (l) => l.startsWith("bestmove")) =>
        new Promise((resolve) => {
            waiting = { until, resolve };
            for (const l of sent) engine.stdin.write(l + "\n");
        });
    await exchange(["uci"], (l) => l === "uciok");
    const found = await searchAll(exchange, fens);
    engine.stdin.end("quit\n");
    return found;
}

async function nodeRun(fens) {
    const engine = new NodeEngine();
    await engine.exchange("uci", "uciok");
    const found = await searchAll((sent) => engine.exchange(sent, "bestmove", 600000), fens);
    await engine.close();
    return found;
}

async function chromiumRun(fens, browser, url) {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: "load" });
    const found = await page.evaluate(
        async (list, depth) => {
            const engine = new Worker("engine-worker.js");
            let lines = [];
            let waiting = null;
            engine.onmessage = (e) => {
                if (typeof e.data !== "string") return;
                lines.push(e.data);
                if (waiting && waiting.until(e.data)) {
                    waiting.resolve(lines);
                    lines = [];
                    waiting = null;
                }
            };
            const exchange = (sent, until = (l) => l.startsWith("bestmove")) =>
                new Promise((resolve) => {
                    waiting = { until, resolve };
                    for (const l of sent) engine.postMessage(l);
                });
            await exchange(["uci"], (l) => l === "uciok");
            const results = [];
            for (const fen of list) {
                const got = await exchange(["ucinewgame", "position fen " + fen, "go depth " + depth]);
                const info = got.filter((l) => / pv /.test(l)).pop();
                results.push({
                    nodes: Number(/ nodes (\d+)/.exec(info)[1]),
                    ms: Number(/ time (\d+)/.exec(info)[1]),
                });
            }
            engine.terminate();
            return results;
        },
        fens,
        args.depth,
    );
    await page.close();
    return found;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const fens = benchPositions();
const server = await serve();
const browser = await launchBrowser(puppeteer);
const runners = {
    native: () => nativeRun(fens),
    node: () => nodeRun(fens),
    chromium: () => chromiumRun(fens, browser, server.url),
};
const rates = { native: [], node: [], chromium: [] };
const totals = {};
try {
    for (let round = 0; round < args.rounds; ++round) {
        const names = Object.keys(runners);
        const order = names.slice(round % names.length).concat(names.slice(0, round % names.length));
        for (const name of order) {
            const found = await runners[name]();
            const nodes = found.reduce((sum, f) => sum + f.nodes, 0);
            const ms = found.reduce((sum, f) => sum + f.ms, 0);
            if (totals.nodes !== undefined && totals.nodes !== nodes)
                throw new Error(`${name} searched ${nodes} nodes, the first runner ${totals.nodes}`);
            totals.nodes = nodes;
            rates[name].push(nodes / ms / 1000);
        }
    }
} finally {
    await browser.close();
    server.stop();
}
console.log(`${fens.length} positions to depth ${args.depth}, ${totals.nodes} nodes each run, ${args.rounds} rounds`);
const native = median(rates.native);
for (const [name, list] of Object.entries(rates)) {
    const m = median(list);
    console.log(
        `${name.padEnd(9)} median ${m.toFixed(2)} M nodes/s  (${list.map((r) => r.toFixed(2)).join(" ")})  ` +
            `${(m / native).toFixed(3)} of native`,
    );
}
