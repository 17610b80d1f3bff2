// The engine as the page sees it: a worker that speaks UCI. One search at a
// time: a new one first stops the one under way and begins after its
// bestmove, so that every bestmove answers the search that asked for it.

// The figures of one "info" line, or null for a line without a pv.
export function parseInfo(line) {
    const words = line.split(/\s+/);
    if (words[0] !== "info") return null;
    const info = { multipv: 1 };
    for (let i = 1; i < words.length; ++i) {
        const w = words[i];
        if (w === "pv") {
            info.pv = words.slice(i + 1).filter((m) => m !== "");
            break;
        }
        if (w === "string") return null;
        if (w === "score") {
            info.scoreKind = words[++i]; // cp or mate
            info.score = Number(words[++i]);
            if (words[i + 1] === "lowerbound" || words[i + 1] === "upperbound") info.bound = words[++i];
        } else if (["depth", "seldepth", "multipv", "nodes", "nps", "time", "hashfull"].includes(w)) {
            info[w] = Number(words[++i]);
        }
    }
    return info.pv && info.pv.length ? info : null;
}

// "option name N type T [default D] [min A] [max B] [var V ...]"
function parseOption(line) {
    const m = /^option name (.+?) type (\w+)(.*)$/.exec(line);
    if (!m) return null;
    const option = { name: m[1], type: m[2], vars: [] };
    const rest = m[3].trim().split(/\s+/);
    for (let i = 0; i < rest.length; ++i) {
        if (rest[i] === "default") option.default = rest[++i];
        else if (rest[i] === "min") option.min = Number(rest[++i]);
        else if (rest[i] === "max") option.max = Number(rest[++i]);
        else if (rest[i] === "var") option.vars.push(rest[++i]);
    }
    return option;
}

export class Engine {
    constructor(workerUrl) {
        this.options = new Map(); // by lower-case name
        this.lineListeners = [];
        this.waiters = []; // {word, resolve}: the next line that starts with word
        this.current = null; // the search under way
        this.pending = null; // the one to begin after it
        this.worker = new Worker(workerUrl);
        this.worker.onmessage = (event) => this.receive(event.data);
        this.onEnd = () => {}; // told why, once the engine can no longer answer
        this.failed = new Promise((resolve) => {
            this.worker.onerror = (event) => {
                event.preventDefault();
                const why = event.message || "the engine's worker failed";
                this.onEnd(why);
                resolve(why);
            };
        });
    }

    onLine(listener) {
        this.lineListeners.push(listener);
    }

    send(line) {
        for (const listener of this.lineListeners) listener(line, "out");
        this.worker.postMessage(line);
    }

    receive(message) {
        if (typeof message !== "string") {
            if (message && message.exit !== undefined) this.onEnd(`the engine ended (status ${message.exit})`);
            return;
        }
        for (const listener of this.lineListeners) listener(message, "in");
        const word = message.split(" ", 1)[0];
        if (word === "id" && message.startsWith("id name ")) {
            this.name = message.slice("id name ".length);
        } else if (word === "option") {
            const option = parseOption(message);
            if (option) this.options.set(option.name.toLowerCase(), option);
        } else if (word === "info" && this.current) {
            const info = parseInfo(message);
            if (info) this.current.onInfo(info);
        } else if (word === "bestmove" && this.current) {
            const search = this.current;
            this.current = null;
            const move = message.split(/\s+/)[1];
            search.resolve(move && move !== "0000" && move !== "(none)" ? move : null);
            for (const resolve of search.ended) resolve();
            this.begin();
        }
        const i = this.waiters.findIndex((w) => w.word === word);
        if (i >= 0) this.waiters.splice(i, 1)[0].resolve(message);
    }

    next(word) {
        return new Promise((resolve) => this.waiters.push({ word, resolve }));
    }

    // "uci" until "uciok", within `ms`; the options are then known.
    async start(ms = 30000) {
        const answer = this.next("uciok");
        this.send("uci");
        const late = new Promise((resolve) => setTimeout(() => resolve("the engine did not answer"), ms));
        const outcome = await Promise.race([answer.then(() => null), this.failed, late]);
        if (outcome) throw new Error(outcome);
        await this.ready();
    }

    ready() {
        const answer = this.next("readyok");
        this.send("isready");
        return answer;
    }

    option(name) {
        return this.options.get(name.toLowerCase());
    }

    setOption(name, value) {
        this.send(value === undefined ? `setoption name ${name}` : `setoption name ${name} value ${value}`);
    }

    // Searches `position` with `go`; resolves to the move in UCI notation,
    // or null when there is none or when a later search took its place
    // before it began. onInfo gets each line's figures. A search under way
    // is stopped first.
    search(position, go, onInfo = () => {}) {
        if (this.pending) this.pending.resolve(null);
        return new Promise((resolve) => {
            this.pending = { position, go, onInfo, resolve, ended: [] };
            this.halt();
            this.begin();
        });
    }

    begin() {
        if (this.current || !this.pending) return;
        this.current = this.pending;
        this.pending = null;
        this.send(this.current.position);
        this.send(this.current.go);
    }

    halt() {
        if (this.current && !this.current.stopped) {
            this.current.stopped = true;
            this.send("stop");
        }
    }

    // Ends the search under way and any that waits to begin; resolves once
    // the engine is idle (the bestmove of the search has come).
    stop() {
        if (this.pending) {
            this.pending.resolve(null);
            this.pending = null;
        }
        if (!this.current) return Promise.resolve();
        this.halt();
        return new Promise((resolve) => this.current.ended.push(resolve));
    }

    searching() {
        return this.current !== null;
    }
}
