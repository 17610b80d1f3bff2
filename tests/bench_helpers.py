"""Running the bench and perft tools from the build directory."""
import os
import re
import subprocess

TOOLS = os.environ.get("VELMIRA_TOOLS", "build")
SANITIZED = os.environ.get("VELMIRA_SANITIZE", "0") in ("1", "ON", "TRUE", "true")
LAST_LINE = re.compile(r"nodes (-?\d+) qnodes (-?\d+) score (-?\d+) move (\S+)$")


def tool(name):
    return os.path.join(TOOLS, name)


def run(args, timeout=900):
    proc = subprocess.run(args, capture_output=True, timeout=timeout)
    if proc.returncode != 0 or proc.stderr:
        raise AssertionError("%s: status %d, %r" % (args, proc.returncode, proc.stderr[-2000:]))
    return proc.stdout.decode("latin-1")


def search(fen, depth=None, movetime=None):
    """Searches as the console's GO does; answers (output, nodes, qnodes, score, move)."""
    args = [tool("bench"), "--fen", fen]
    if depth is not None:
        args += ["--depth", str(depth)]
    if movetime is not None:
        args += ["--movetime", str(movetime)]
    out = run(args)
    last = out.rstrip("\n").split("\n")[-1]
    m = LAST_LINE.match(last)
    if not m:
        raise AssertionError("last line %r" % last)
    return out, int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4)


def legal_moves(fen):
    """The legal moves of the position in coordinate text, from perft --divide."""
    out = run([tool("perft"), "--divide", fen, "1"])
    return {line.split()[0] for line in out.split("\n") if re.match(r"^[a-h][1-8][a-h][1-8][nbrq]? ", line)}
