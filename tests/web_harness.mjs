// What the tests of the browser build share: where the build and the npm
// modules are, the engine's worker under node, the page served on this
// machine and opened in a headless chromium, and the native bench that the
// browser build must agree with.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, existsSync, rmSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { Worker } from "node:worker_threads";

export const SKIP_CODE = 77;
const source = process.env.VELMIRA_SOURCE || path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const webBuild = path.resolve(process.env.VELMIRA_WEB_BUILD || path.join(source, "build", "web"));
export const site = path.join(webBuild, "site");
const modules = path.join(source, "web", "node_modules");
export const tools = path.resolve(process.env.VELMIRA_TOOLS || path.join(source, "build"));

export function skip(reason) {
    console.log("Skipped: " + reason);
    process.exit(SKIP_CODE);
}

// The browser build and what the test needs besides; a missing npm module
// skips the test, a missing build fails it (emscripten is there).
export async function prerequisites({ browser = false } = {}) {
    if (!existsSync(path.join(modules, "chess.js")) || (browser && !existsSync(path.join(modules, "puppeteer-core"))))
        skip(`needs the npm modules in ${modules}, which are not installed (sh scripts/deps.sh web installs them)`);
    if (!existsSync(path.join(site, "velmira-engine.js")))
        throw new Error(`no browser build in ${webBuild}: the native build makes it where emcmake is installed`);
    const { Chess } = await import(pathToFileURL(path.join(modules, "chess.js", "dist", "esm", "chess.js")).href);
    const found = { Chess };
    if (browser) found.puppeteer = createRequire(path.join(modules, "..", "package.json"))("puppeteer-core");
    return found;
}

// A few positions for the comparison with the native bench: the opening,
// middlegames with tactics and castling, and endgames with promotions.
export const FIDELITY_FENS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 1",
    "8/P5k1/8/8/8/8/6Kp/8 w - - 0 1",
    "8/pp3pk1/2p3p1/8/2P5/1P4P1/P4PKP/8 w - - 0 1",
];
export const FIDELITY_DEPTH = 9;

// What the native bench finds: {nodes, qnodes, score, move}.
export function nativeBench(fen, depth) {
    const bench = path.join(tools, "bench");
    const run = spawnSync(bench, ["--fen", fen, "--depth", String(depth)], { encoding: "utf8" });
    if (run.status !== 0) throw new Error(`${bench} failed: ${run.stderr}`);
    const m = /nodes (\d+) qnodes (\d+) score (-?\d+) move (\S+)/.exec(run.stdout);
    if (!m) throw new Error("bench printed no result line");
    return { nodes: Number(m[1]), qnodes: Number(m[2]), score: Number(m[3]), move: m[4] };
}

// The last "info ... pv" line and the bestmove of one search's lines.
export function searchResult(lines) {
    const infos = lines.filter((l) => /^info .* pv /.test(l));
    const last = infos[infos.length - 1] || "";
    const field = (name) => {
        const m = new RegExp(` ${name} (-?\\d+)`).exec(last);
        return m ? Number(m[1]) : undefined;
    };
    const best = lines.find((l) => l.startsWith("bestmove "));
    return {
        depth: field("depth"),
        nodes: field("nodes"),
        score: field("score cp"),
        move: best ? best.split(" ")[1] : undefined,
        infos,
    };
}

// The engine's worker under node (worker_threads), with its lines in order.
export class NodeEngine {
    constructor() {
        this.lines = [];
        this.exit = null;
        this.waiting = [];
        this.worker = new Worker(path.join(site, "engine-worker.js"));
        this.worker.on("message", (m) => {
            if (typeof m === "string") this.lines.push({ line: m, at: performance.now() });
            else if (m && m.exit !== undefined) this.exit = m.exit;
            this.wake();
        });
        this.worker.on("error", (e) => {
            this.error = e;
            this.wake();
        });
        this.read = 0; // lines before this one have been taken
    }

    wake() {
        for (const w of this.waiting.splice(0)) w();
    }

    send(text) {
        this.worker.postMessage(text);
        return performance.now();
    }

    // The lines up to the first one that `until` accepts, within `ms`.
    async take(until, ms = 20000) {
        const deadline = performance.now() + ms;
        for (;;) {
            if (this.error) throw this.error;
            for (let i = this.read; i < this.lines.length; ++i) {
                if (until(this.lines[i].line)) {
                    const taken = this.lines.slice(this.read, i + 1);
                    this.read = i + 1;
                    return taken;
                }
            }
            const left = deadline - performance.now();
            if (left <= 0)
                throw new Error("no awaited line in " + ms + " ms; got: " + this.lines.slice(this.read).map((l) => l.line).join(" | "));
            await new Promise((resolve) => {
                this.waiting.push(resolve);
                setTimeout(resolve, Math.min(left, 50));
            });
        }
    }

    // Sends the lines and returns what comes up to a line that starts with `word`.
    async exchange(lines, word, ms) {
        for (const l of [].concat(lines)) this.send(l);
        return (await this.take((l) => l === word || l.startsWith(word + " "), ms)).map((l) => l.line);
    }

    // Lines that came and were not taken, after `ms` of quiet.
    async idle(ms) {
        await new Promise((resolve) => setTimeout(resolve, ms));
        const rest = this.lines.slice(this.read).map((l) => l.line);
        this.read = this.lines.length;
        return rest;
    }

    async close() {
        await this.worker.terminate();
    }
}

// tools/web_serve.py on a free port of 127.0.0.1; resolves to {url, stop}.
export function serve() {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", [path.join(source, "tools", "web_serve.py"), "--quiet", "--port", "0", site], {
            stdio: ["ignore", "pipe", "inherit"],
        });
        server.on("error", reject);
        server.stdout.setEncoding("utf8");
        server.stdout.once("data", (text) => resolve({ url: text.trim(), stop: () => server.kill() }));
    });
}

// VELMIRA_CHROMIUM, else chromium on the PATH.
function chromiumPath() {
    if (process.env.VELMIRA_CHROMIUM) return process.env.VELMIRA_CHROMIUM;
    for (const folder of (process.env.PATH || "").split(path.delimiter)) {
        const candidate = path.join(folder, "chromium");
        if (folder && existsSync(candidate)) return candidate;
    }
    return "/usr/bin/chromium";
}

// Debian's chromium, headless, with a fresh profile; without its
// sandbox only as root, where it does not start with one.
export async function launchBrowser(puppeteer) {
    const profile = mkdtempSync(path.join(tmpdir(), "velmira-chromium-"));
    const args = [
        "--headless",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
        "--user-data-dir=" + profile,
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        args,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// Where the screenshots go: the folder VELMIRA_SHOTS names, or nowhere.
export function shotPath(name) {
    const folder = process.env.VELMIRA_SHOTS;
    if (!folder) return null;
    mkdirSync(folder, { recursive: true });
    return path.join(folder, name);
}
