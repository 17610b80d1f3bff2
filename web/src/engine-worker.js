// The engine's worker: it starts the WebAssembly engine and carries UCI
// lines both ways. The page posts each line (or several, one a line) as a
// string; every line the engine prints comes back as a string message, and
// {exit: status} when the engine has ended ("quit"). The engine runs on a
// thread of its own, so this worker's thread stays free to hand on the
// page's lines while it searches. The same file runs as a Web Worker in a
// browser and as a worker_threads Worker under node.
"use strict";

const underNode = typeof process === "object" && typeof process.versions === "object" && !!process.versions.node;

let send;
let listen;
let loadFactory;
let scriptUrl;
if (underNode) {
    const { parentPort } = require("worker_threads");
    send = (message) => parentPort.postMessage(message);
    listen = (handler) => parentPort.on("message", handler);
    scriptUrl = require("path").join(__dirname, "velmira-engine.js");
    loadFactory = () => require(scriptUrl);
} else {
    send = (message) => postMessage(message);
    listen = (handler) => {
        onmessage = (event) => handler(event.data);
    };
    scriptUrl = new URL("velmira-engine.js", location.href).href;
    loadFactory = () => {
        importScripts(scriptUrl);
        return VelmiraEngine;
    };
}

let engine = null;
const waiting = []; // lines that came before the engine was ready

// ccall copies a string onto the stack of this thread, which has a few MiB:
// a message is handed on in pieces of at most this many characters.
const PIECE = 8192;

function hand_on(text) {
    if (!engine) {
        waiting.push(text);
        return;
    }
    const lines = String(text) + "\n";
    for (let start = 0; start < lines.length; ) {
        let end = Math.min(start + PIECE, lines.length);
        const last = lines.charCodeAt(end - 1);
        if (end < lines.length && last >= 0xd800 && last < 0xdc00) --end; // a character in two halves stays whole
        engine.ccall("velmira_input", null, ["string"], [lines.slice(start, end)]);
        start = end;
    }
}

listen(hand_on);
loadFactory()({
    print: (line) => send(line),
    printErr: (line) => send("info string " + line),
    // the engine's threads load the same script
    mainScriptUrlOrBlob: scriptUrl,
    onExit: (status) => send({ exit: status }),
}).then((module) => {
    engine = module;
    for (const text of waiting.splice(0)) hand_on(text);
});
