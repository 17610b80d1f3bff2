"""The Windows build for the tests that run it under Wine: where it is
(VELMIRA_WINDOWS_BUILD, which the test build fills where MinGW-w64 and
clang 16 are installed), the environment of its programs, and a Wine
prefix of its own inside that build, made once by the first test that
needs it. A test without the build or without Wine is skipped, saying why."""
import fcntl
import os
import shutil
import subprocess
import sys

SKIP_CODE = 77
BUILD = os.path.abspath(os.environ.get("VELMIRA_WINDOWS_BUILD", "build-windows"))
ENGINE = os.path.join(BUILD, "velmira.exe")
TESTS = os.path.dirname(os.path.abspath(__file__))


def skip(reason):
    print("Skipped: " + reason)
    sys.exit(SKIP_CODE)


def make_prefix(env):
    """The first start in a new prefix sets it up, a few seconds, and says
    so on standard error; the tests want a quiet start."""
    prefix = env["WINEPREFIX"]
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(prefix, "system.reg")):
            return
        r = subprocess.run([env["VELMIRA_WINE"], ENGINE, "--version"], env=env, capture_output=True, timeout=300)
        if r.returncode != 0 or not r.stdout.startswith(b"Velmira_II"):
            raise AssertionError("Wine did not start velmira.exe: %r %r" % (r.stdout, r.stderr[-2000:]))


def environment():
    """The environment under which harness.py runs the Windows build; skips
    the test when the build or Wine is missing."""
    wine = shutil.which("wine64") or shutil.which("wine")
    if not wine:
        skip("needs wine, which is not installed (make test installs it)")
    for name in ("velmira.exe", "bench.exe", "perft.exe"):
        if not os.path.exists(os.path.join(BUILD, name)):
            skip("no %s in %s: the test build makes it where MinGW-w64 and clang 16 are installed "
                 "(scripts/deps.sh windows)" % (name, BUILD))
    # Debian has no MinGW build of the tables' probing library: the Windows
    # build has no Syzygy options (VELMIRA_TABLES=0, see harness.py).
    env = dict(os.environ, WINEPREFIX=os.path.join(BUILD, "wine-prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", VELMIRA_WINE=wine, VELMIRA_BIN=ENGINE, VELMIRA_TOOLS=BUILD,
               VELMIRA_TABLES="0")
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):   # console programs: Wine needs no display
        env.pop(name, None)
    make_prefix(env)
    return env


def run_scripts(*scripts):
    """Tests through the programs, each run on the Windows build in turn;
    exits with the status of the first that fails, else 0."""
    env = environment()
    for script in scripts:
        r = subprocess.run([sys.executable, os.path.join(TESTS, script)], env=env, timeout=900)
        if r.returncode != 0:
            sys.exit(r.returncode)
    sys.exit(0)
