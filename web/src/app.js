// The page: a game against the engine on the board, or the engine's
// analysis of the position on the board. chess.js keeps the game and its
// rules; the engine only ever sees "position ... moves ..." and "go".
import { Chessboard, COLOR, INPUT_EVENT_TYPE, FEN } from "./vendor/cm-chessboard/src/Chessboard.js";
import { Markers, MARKER_TYPE } from "./vendor/cm-chessboard/src/extensions/markers/Markers.js";
import {
    PromotionDialog,
    PROMOTION_DIALOG_RESULT_TYPE,
} from "./vendor/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js";
import { Chess } from "./vendor/chess.js/chess.js";
import { Engine } from "./engine.js";

const LOG_LINES = 2000; // the engine output panel keeps the latest lines
const ANALYSIS_LINES_MAX = 5; // the most lines the page asks for in analysis
const ANIMATION_MS = 200;

const $ = (id) => document.getElementById(id);

const game = {
    chess: new Chess(),
    startFen: FEN.start,
    human: "w",
    mode: "play", // or "analysis"
    analysing: false, // analysis mode and the engine at work
    token: 0, // every search has one; a later change makes its answer stale
    engineReady: false,
};

let engine = null;
let board = null;

// --- the engine -------------------------------------------------------------

function logLine(line, direction) {
    const log = $("log");
    log.textContent += (direction === "out" ? "> " : "") + line + "\n";
    const lines = log.textContent.split("\n");
    if (lines.length > LOG_LINES + 1) log.textContent = lines.slice(-LOG_LINES - 1).join("\n");
}

function positionCommand() {
    const moves = game.chess.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ""));
    const base = game.startFen === FEN.start ? "position startpos" : "position fen " + game.startFen;
    return moves.length ? base + " moves " + moves.join(" ") : base;
}

async function startEngine() {
    if (!self.crossOriginIsolated) {
        $("engine-state").textContent =
            "The engine needs shared memory: serve this page with cross-origin isolation (make web-serve).";
        return;
    }
    engine = new Engine("engine-worker.js");
    engine.onLine(logLine);
    try {
        await engine.start();
    } catch (error) {
        $("engine-state").textContent = "The engine did not start: " + error.message;
        return;
    }
    offerStrength();
    offerLines();
    offerThreads();
    engine.onEnd = (why) => {
        cancelSearch();
        game.engineReady = false;
        $("engine-state").textContent = "The engine stopped: " + why + ". Reload the page to start it again.";
        showStatus();
        showControls();
    };
    game.engineReady = true;
    $("engine-state").textContent = (engine.name || "The engine") + " is ready";
    refresh();
}

// A strength setting once the engine offers one: UCI_LimitStrength with
// UCI_Elo, or a Skill Level.
function offerStrength() {
    const select = $("strength");
    const elo = engine.option("UCI_Elo");
    const skill = engine.option("Skill Level");
    if (elo && engine.option("UCI_LimitStrength") && elo.min !== undefined && elo.max !== undefined) {
        select.add(new Option("Full", "full"));
        const step = Math.max(50, Math.round((elo.max - elo.min) / 8 / 50) * 50);
        for (let e = elo.min; e <= elo.max; e += step) select.add(new Option("Elo " + e, "elo " + e));
        select.onchange = () => {
            const [kind, value] = select.value.split(" ");
            engine.setOption("UCI_LimitStrength", kind === "elo" ? "true" : "false");
            if (kind === "elo") engine.setOption("UCI_Elo", value);
        };
    } else if (skill && skill.type === "spin" && skill.min !== undefined && skill.max !== undefined) {
        for (let s = skill.max; s >= skill.min; --s) select.add(new Option(String(s), String(s)));
        select.value = skill.default ?? String(skill.max);
        select.onchange = () => engine.setOption("Skill Level", select.value);
    } else {
        return;
    }
    $("strength-setting").hidden = false;
}

// The engine's threads, up to the processors the browser reports.
function offerThreads() {
    const threads = engine.option("Threads");
    const most = Math.min(threads?.max ?? 1, navigator.hardwareConcurrency || 1);
    if (!(most > 1)) return;
    const select = $("threads");
    for (let n = 1; n <= most; n *= 2) select.add(new Option(String(n), String(n)));
    if (select.options[select.options.length - 1].value !== String(most)) select.add(new Option(String(most), String(most)));
    select.onchange = () => engine.setOption("Threads", select.value);
    $("threads-setting").hidden = false;
}

// Several lines in analysis once the engine offers MultiPV.
function offerLines() {
    const multipv = engine.option("MultiPV");
    if (!multipv || multipv.type !== "spin" || !(multipv.max > 1)) return;
    const select = $("lines");
    for (let n = 1; n <= Math.min(multipv.max, ANALYSIS_LINES_MAX); ++n) select.add(new Option(String(n), String(n)));
    select.onchange = () => {
        if (game.analysing) analyse();
    };
    $("lines-setting").hidden = false;
}

// --- what the engine reports ---------------------------------------------

// A line of UCI moves in SAN from the position on the board; it ends at the
// first move that is not legal there.
function sanLine(uciMoves) {
    const chess = new Chess(game.chess.fen());
    const sans = [];
    for (const m of uciMoves) {
        try {
            const move = chess.move({ from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4] });
            sans.push(move.san);
        } catch {
            break;
        }
    }
    return sans.join(" ");
}

// The score from white's side, as a person reads it.
function scoreText(info) {
    const sign = game.chess.turn() === "w" ? 1 : -1;
    if (info.scoreKind === "mate") {
        const n = info.score * sign;
        return (n > 0 ? "#" : "#-") + Math.abs(n);
    }
    const pawns = (info.score * sign) / 100;
    return (pawns > 0 ? "+" : pawns < 0 ? "−" : "") + Math.abs(pawns).toFixed(2);
}

function rateText(nps) {
    return nps >= 1e6 ? (nps / 1e6).toFixed(1) + " M nodes/s" : Math.round(nps / 1e3) + " k nodes/s";
}

let shownLines = [];

function clearThinking() {
    shownLines = [];
    $("search-figures").textContent = "";
    $("search-lines").replaceChildren();
}

function showInfo(info) {
    if (info.bound) return; // a bound is no line yet
    shownLines[info.multipv - 1] = info;
    const figures = [`depth ${info.depth}`];
    if (info.nodes !== undefined) figures.push(`${info.nodes.toLocaleString("en")} nodes`);
    if (info.nps) figures.push(rateText(info.nps));
    $("search-figures").textContent = figures.join(" · ");
    const items = shownLines
        .filter((line) => line)
        .map((line) => {
            const li = document.createElement("li");
            const score = document.createElement("span");
            score.className = "score";
            score.textContent = scoreText(line);
            li.append(score, " ", sanLine(line.pv));
            return li;
        });
    $("search-lines").replaceChildren(...items);
}

// --- the game -------------------------------------------------------------

function gameOverText() {
    const chess = game.chess;
    if (chess.isCheckmate()) return (chess.turn() === "w" ? "Black" : "White") + " wins by checkmate";
    if (chess.isStalemate()) return "Draw by stalemate";
    if (chess.isInsufficientMaterial()) return "Draw: neither side can mate";
    if (chess.isThreefoldRepetition()) return "Draw by threefold repetition";
    if (chess.isDrawByFiftyMoves()) return "Draw by the fifty-move rule";
    return "";
}

function resultTag() {
    const chess = game.chess;
    if (chess.isCheckmate()) return chess.turn() === "w" ? "0-1" : "1-0";
    return gameOverText() ? "1/2-1/2" : "*";
}

function enginePlays() {
    return game.mode === "play" && game.engineReady && !gameOverText() && game.chess.turn() !== game.human;
}

function showStatus() {
    const over = gameOverText();
    let text;
    if (over) text = over;
    else if (game.mode === "analysis") text = (game.chess.turn() === "w" ? "White" : "Black") + " to move: analysis";
    else if (enginePlays()) text = "The engine is thinking…";
    else text = "Your move" + (game.chess.inCheck() ? ": check" : "");
    $("status").textContent = text;
}

// The moves by number, white's and black's side by side.
function showMoves() {
    const history = game.chess.history({ verbose: true });
    const rows = [];
    let number = Number(game.startFen.split(" ")[5] || 1);
    let row = null;
    history.forEach((move, i) => {
        if (move.color === "w" || i === 0) {
            row = document.createElement("li");
            const label = document.createElement("span");
            label.className = "number";
            label.textContent = number++ + ".";
            row.append(label);
            if (move.color === "b") row.append(cell("…"));
            rows.push(row);
        }
        row.append(cell(move.san));
    });
    const list = $("moves");
    list.replaceChildren(...rows);
    list.dataset.uci = history.map((m) => m.from + m.to + (m.promotion || "")).join(" ");
    list.scrollTop = list.scrollHeight;
}

function cell(text) {
    const span = document.createElement("span");
    span.className = "move";
    span.textContent = text;
    return span;
}

function showPgn() {
    const chess = game.chess;
    const engineName = "Velmira II";
    const today = new Date();
    const pad = (n) => String(n).padStart(2, "0");
    chess.setHeader("Event", game.mode === "analysis" ? "Analysis" : "Game against the engine");
    chess.setHeader("Site", "Velmira II in a browser");
    chess.setHeader("Date", `${today.getFullYear()}.${pad(today.getMonth() + 1)}.${pad(today.getDate())}`);
    chess.setHeader("White", game.human === "w" ? "You" : engineName);
    chess.setHeader("Black", game.human === "b" ? "You" : engineName);
    chess.setHeader("Result", resultTag());
    $("pgn").value = chess.pgn();
    $("fen").value = chess.fen();
}

function showControls() {
    const analysis = game.mode === "analysis";
    $("mode-play").setAttribute("aria-pressed", String(!analysis));
    $("mode-analysis").setAttribute("aria-pressed", String(analysis));
    $("side-setting").hidden = analysis;
    $("time-setting").hidden = analysis;
    $("move-now").hidden = analysis;
    $("move-now").disabled = !enginePlays();
    $("analysis-toggle").hidden = !analysis;
    $("analysis-toggle").textContent = game.analysing ? "Stop" : "Go on";
    $("take-back").disabled = game.chess.history().length === 0;
    board.disableMoveInput();
    if (!game.engineReady || gameOverText()) return;
    if (analysis) board.enableMoveInput(onBoardInput);
    else if (!enginePlays()) board.enableMoveInput(onBoardInput, game.human === "w" ? COLOR.white : COLOR.black);
}

// After every change of the game: the board and the lists, then the
// engine's turn or the analysis of the new position.
function refresh(animated = true) {
    board.setPosition(game.chess.fen(), animated);
    showMoves();
    showPgn();
    showStatus();
    showControls();
    if (enginePlays()) engineMove();
    else if (game.mode === "analysis" && game.analysing && game.engineReady) analyse();
}

// Ends whatever the engine does; its answer, when it comes, is stale.
function cancelSearch() {
    ++game.token;
    if (engine) engine.stop();
}

function moveTime() {
    return Number($("move-time").value);
}

async function engineMove() {
    const token = ++game.token;
    clearThinking();
    if (engine.option("MultiPV")) engine.setOption("MultiPV", 1); // one line is enough to play
    const best = await engine.search(positionCommand(), `go movetime ${moveTime()}`, (info) => {
        if (token === game.token) showInfo(info);
    });
    if (token !== game.token || !best) return;
    try {
        game.chess.move({ from: best.slice(0, 2), to: best.slice(2, 4), promotion: best[4] });
    } catch {
        $("status").textContent = `The engine played ${best}, which is not legal here.`;
        console.error("illegal engine move", best, game.chess.fen());
        return;
    }
    refresh();
}

async function analyse() {
    const token = ++game.token;
    clearThinking();
    const lines = engine.option("MultiPV") ? Number($("lines").value || 1) : 0;
    if (lines) engine.setOption("MultiPV", lines);
    if (gameOverText()) return;
    await engine.search(positionCommand(), "go infinite", (info) => {
        if (token === game.token) showInfo(info);
    });
}

// --- the person's moves -----------------------------------------------------

function tryMove(from, to, promotion) {
    try {
        game.chess.move({ from, to, promotion });
        return true;
    } catch {
        return false;
    }
}

function onBoardInput(event) {
    const chess = game.chess;
    switch (event.type) {
        case INPUT_EVENT_TYPE.moveInputStarted: {
            const moves = chess.moves({ square: event.squareFrom, verbose: true });
            board.removeLegalMovesMarkers();
            board.addLegalMovesMarkers(moves);
            return moves.length > 0;
        }
        case INPUT_EVENT_TYPE.validateMoveInput: {
            board.removeLegalMovesMarkers();
            const promotes = chess
                .moves({ square: event.squareFrom, verbose: true })
                .some((m) => m.to === event.squareTo && m.promotion);
            if (promotes) {
                const colour = chess.turn() === "w" ? COLOR.white : COLOR.black;
                board.showPromotionDialog(event.squareTo, colour, (result) => {
                    if (result.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected)
                        tryMove(event.squareFrom, event.squareTo, result.piece.charAt(1));
                    refresh(false);
                });
                return true;
            }
            if (!tryMove(event.squareFrom, event.squareTo)) return false;
            cancelSearch();
            // the board moves the man itself; castling, en passant and the
            // rest follow once it has
            board.state.moveInputProcess.then(() => refresh(false));
            return true;
        }
        case INPUT_EVENT_TYPE.moveInputCanceled:
            board.removeLegalMovesMarkers();
            return undefined;
        default:
            return undefined;
    }
}

// --- the buttons ----------------------------------------------------------

function newGame() {
    cancelSearch();
    game.chess = new Chess();
    game.startFen = FEN.start;
    clearThinking();
    if (engine && game.engineReady) engine.send("ucinewgame");
    refresh(false);
}

// Back to the person's last turn in a game, one move in analysis.
function takeBack() {
    cancelSearch();
    clearThinking();
    if (game.mode === "analysis") {
        game.chess.undo();
    } else {
        while (game.chess.undo() && game.chess.turn() !== game.human);
    }
    refresh(false);
}

function setUp() {
    const fen = $("fen").value.trim();
    let chess;
    try {
        chess = new Chess(fen);
    } catch (error) {
        $("status").textContent = "Not a position: " + error.message;
        return;
    }
    cancelSearch();
    game.chess = chess;
    game.startFen = chess.fen();
    clearThinking();
    if (game.engineReady) engine.send("ucinewgame");
    refresh(false);
}

function setMode(mode) {
    if (game.mode === mode) return;
    cancelSearch();
    clearThinking();
    game.mode = mode;
    game.analysing = mode === "analysis";
    refresh(false);
}

async function copyPgn() {
    const text = $("pgn").value;
    try {
        await navigator.clipboard.writeText(text);
    } catch {
        $("pgn").select();
        document.execCommand("copy");
    }
    $("copy-pgn").textContent = "Copied";
    setTimeout(() => ($("copy-pgn").textContent = "Copy PGN"), 1500);
}

function wireButtons() {
    $("new-game").onclick = newGame;
    $("take-back").onclick = takeBack;
    $("flip").onclick = () => board.setOrientation(board.getOrientation() === COLOR.white ? COLOR.black : COLOR.white);
    $("move-now").onclick = () => {
        if (engine && enginePlays()) engine.halt();
    };
    $("analysis-toggle").onclick = () => {
        if (game.analysing) {
            game.analysing = false;
            engine.halt();
            showControls();
        } else {
            game.analysing = true;
            refresh(false);
        }
    };
    $("mode-play").onclick = () => setMode("play");
    $("mode-analysis").onclick = () => setMode("analysis");
    $("side").onchange = () => {
        cancelSearch();
        game.human = $("side").value;
        board.setOrientation(game.human === "w" ? COLOR.white : COLOR.black);
        refresh(false);
    };
    $("copy-pgn").onclick = copyPgn;
    $("set-up").onclick = setUp;
}

board = new Chessboard($("board"), {
    position: FEN.start,
    assetsUrl: "vendor/cm-chessboard/assets/",
    style: { animationDuration: ANIMATION_MS },
    extensions: [{ class: Markers, props: { autoMarkers: MARKER_TYPE.square } }, { class: PromotionDialog }],
});
wireButtons();
refresh(false);
startEngine();
