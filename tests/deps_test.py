#!/usr/bin/env python3
"""The set-up on a machine that lacks the packages: `make run` and `make test`
run against a simulated Debian machine (a PATH of stand-ins for dpkg-query,
apt-get, sudo, id, cmake, ctest and the engine, which log their calls), so
nothing is installed or built for real. Also the wrapper that reports a test
whose programs are missing as skipped, and its use in this build's tests."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import SOURCE, TOOLS as BUILD
NEEDS = os.path.join(SOURCE, "tests", "needs.sh")
RUN_PACKAGES = ["cmake", "g++", "make", "libfathom-dev"]
TEST_PACKAGES = RUN_PACKAGES + ["libgtest-dev", "python3", "tmux", "xvfb", "xauth", "xboard",
                                "fairymax", "polyglot", "stockfish", "groff-base", "man-db", "pgn-extract",
                                "fathom", "gnuchess-book"]
SKIP_CODE = 77

# Each stand-in logs its name and arguments. dpkg-query answers from the
# file "status" (lines "package status"); apt-get install marks its packages
# installed there, or fails while the file "offline" exists.
STANDINS = {
    "dpkg-query": """shift 2
while read -r package status; do
    for wanted in "$@"; do
        if [ "$wanted" = "$package" ]; then printf '%s=%s ' "$package" "$status"; fi
    done
done < "$MACHINE/status"
""",
    "apt-get": """echo "apt-get $*" >> "$MACHINE/log"
if [ -e "$MACHINE/offline" ]; then echo "E: cannot reach the archive"; exit 100; fi
if [ "$1" = install ]; then
    shift 3
    for package in "$@"; do echo "$package installed" >> "$MACHINE/status"; done
fi
""",
    "sudo": 'echo "sudo $*" >> "$MACHINE/log"\nexec "$@"\n',
    "id": 'echo "$MACHINE_UID"\n',
    "cmake": 'echo "cmake $*" >> "$MACHINE/log"\n',
    "ctest": 'echo "ctest $*" >> "$MACHINE/log"\n',
}


class FreshMachine(unittest.TestCase):
    def setUp(self):
        self.machine = tempfile.mkdtemp(prefix="velmira-machine-")
        self.bin = os.path.join(self.machine, "bin")
        os.mkdir(self.bin)
        for name, body in STANDINS.items():
            self.standin(name, body)
        for tool in ("env", "grep"):
            os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        self.build = os.path.join(self.machine, "build")
        os.mkdir(self.build)
        with open(os.path.join(self.build, "velmira"), "w") as f:
            f.write('#!/bin/sh\necho "velmira" >> "$MACHINE/log"\nexit 0\n')    # as after a quit
        os.chmod(os.path.join(self.build, "velmira"), 0o755)

    def tearDown(self):
        shutil.rmtree(self.machine)

    def standin(self, name, body):
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)

    def installed(self, packages, status="installed"):
        with open(os.path.join(self.machine, "status"), "a") as f:
            f.writelines("%s %s\n" % (p, status) for p in packages)

    def make(self, target, uid=1000):
        """Runs the real Makefile on the simulated machine; returns the exit
        status, the output and the log of the stand-ins' calls."""
        env = {"PATH": self.bin, "MACHINE": self.machine, "MACHINE_UID": str(uid)}
        r = subprocess.run([shutil.which("make"), "-s", "-C", SOURCE, target, "BUILD=" + self.build],
                           env=env, capture_output=True, text=True, timeout=60)
        log_path = os.path.join(self.machine, "log")
        log = []
        if os.path.exists(log_path):
            with open(log_path) as f:
                log = f.read().splitlines()
        return r.returncode, r.stdout + r.stderr, log

    def test_user_without_sudo_is_told_the_one_command(self):
        self.installed(["make"])
        self.installed(["g++"], "not-installed")     # removed once: dpkg still knows it
        self.os_remove_standin("sudo")
        status, out, log = self.make("run")
        self.assertNotEqual(status, 0)
        lines = [l for l in out.splitlines() if "apt-get" in l]
        self.assertEqual(lines, ["Missing packages: run as root: apt-get install cmake g++ libfathom-dev"], out)
        self.assertEqual(log, [], "nothing may be installed or built")

    def test_user_with_sudo_installs_then_builds_the_engine_alone(self):
        status, out, log = self.make("run")
        self.assertEqual(status, 0, out)
        want = "install -y -q " + " ".join(RUN_PACKAGES)
        self.assertEqual(log[:4], ["sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q",
                                   "apt-get update -q",
                                   "sudo env DEBIAN_FRONTEND=noninteractive apt-get " + want,
                                   "apt-get " + want], out)
        configure, build, engine = log[4:]
        self.assertIn("-S . -B " + self.build, configure)
        self.assertNotIn("VELMIRA_TESTS", configure)
        self.assertTrue(build.endswith("--target velmira"), build)
        self.assertEqual(engine, "velmira")

    def test_root_installs_only_what_the_tests_miss(self):
        self.installed(RUN_PACKAGES + ["python3", "xboard"])
        self.installed(["tmux"], "config-files")
        status, out, log = self.make("test", uid=0)
        self.assertEqual(status, 0, out)
        missing = [p for p in TEST_PACKAGES if p not in RUN_PACKAGES + ["python3", "xboard"]]
        self.assertEqual(log[:2], ["apt-get update -q", "apt-get install -y -q " + " ".join(missing)])
        self.assertIn("-DVELMIRA_TESTS=ON", log[2])
        self.assertTrue(log[-1].startswith("ctest "), log)

    def test_nothing_missing_installs_nothing(self):
        self.installed(TEST_PACKAGES)
        status, out, log = self.make("test", uid=0)
        self.assertEqual(status, 0, out)
        self.assertFalse([l for l in log if "apt-get" in l], log)
        self.assertEqual(out.strip(), "")

    def test_failed_install_stops_before_the_build(self):
        open(os.path.join(self.machine, "offline"), "w").close()
        status, out, log = self.make("run", uid=0)
        self.assertNotEqual(status, 0)
        self.assertFalse([l for l in log if l.startswith("cmake")], log)

    def test_machine_without_dpkg_names_the_packages_and_goes_on(self):
        self.os_remove_standin("dpkg-query")
        status, out, log = self.make("run")
        self.assertEqual(status, 0, out)
        self.assertIn("make sure these are installed: " + " ".join(RUN_PACKAGES), out)
        self.assertEqual(log[-1], "velmira")

    def test_web_group_installs_its_packages_then_the_npm_modules_once(self):
        """Debian's emscripten and chromium, never its nodejs or npm; then
        npm ci in web/, and again only once the lock file is newer."""
        tree = os.path.join(self.machine, "tree")
        os.makedirs(os.path.join(tree, "scripts"))
        os.makedirs(os.path.join(tree, "web"))
        shutil.copy(os.path.join(SOURCE, "scripts", "deps.sh"), os.path.join(tree, "scripts"))
        lock = os.path.join(tree, "web", "package-lock.json")
        with open(lock, "w") as f:
            f.write("{}\n")
        self.standin("npm", 'echo "npm $* in ${PWD##*/}" >> "$MACHINE/log"\n'
                            'mkdir -p node_modules && : > node_modules/.package-lock.json\n')
        for tool in ("mkdir",):
            os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        env = {"PATH": self.bin, "MACHINE": self.machine, "MACHINE_UID": "0"}

        def deps():
            r = subprocess.run([shutil.which("sh"), os.path.join(tree, "scripts", "deps.sh"), "web"], env=env,
                               capture_output=True, text=True, timeout=60)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            log_path = os.path.join(self.machine, "log")
            with open(log_path) as f:
                log = f.read().splitlines()
            os.remove(log_path)
            return log

        self.assertEqual(deps(), ["apt-get update -q", "apt-get install -y -q emscripten chromium",
                                  "npm ci --no-audit --no-fund in web"])
        open(os.path.join(self.machine, "log"), "w").close()
        self.assertEqual(deps(), [], "nothing when all is there")
        stamp = os.path.join(tree, "web", "node_modules", ".package-lock.json")
        os.utime(lock, (os.stat(stamp).st_mtime + 10,) * 2)
        open(os.path.join(self.machine, "log"), "w").close()
        self.assertEqual(deps(), ["npm ci --no-audit --no-fund in web"], "a newer lock file")

    def os_remove_standin(self, name):
        os.remove(os.path.join(self.bin, name))


class SkippedTests(unittest.TestCase):
    def needs(self, programs, *command):
        return subprocess.run(["sh", NEEDS, str(SKIP_CODE), programs, *command],
                              capture_output=True, text=True, timeout=30)

    def test_missing_program_skips_with_its_name(self):
        r = self.needs("sh no-such-program-here", "sh", "-c", "echo ran")
        self.assertEqual(r.returncode, SKIP_CODE)
        self.assertEqual(r.stdout, "Skipped: needs no-such-program-here, which is not installed "
                                   "(make test installs it)\n")

    def test_present_programs_run_the_test_with_games_on_the_path(self):
        r = self.needs("sh", "sh", "-c", 'echo "$0 $1"; echo "$PATH"; exit 3', "a b", "c")
        self.assertEqual(r.returncode, 3)
        self.assertEqual(r.stdout.splitlines()[0], "a b c")
        self.assertIn("/usr/games", r.stdout.splitlines()[1].split(":"))

    def test_every_needs_line_reaches_ctest(self):
        r = subprocess.run(["ctest", "--show-only=json-v1"], cwd=BUILD, capture_output=True,
                           text=True, timeout=60)
        tests = {t["name"]: t for t in json.loads(r.stdout)["tests"]}
        for script in sorted(os.listdir(os.path.join(SOURCE, "tests"))):
            if not script.endswith("_test.py"):
                continue
            with open(os.path.join(SOURCE, "tests", script)) as f:
                needs = [l[len("# needs:"):].strip() for l in f if l.startswith("# needs:")]
            test = tests[script[:-3]]
            properties = {p["name"]: p["value"] for p in test["properties"]}
            self.assertEqual(test["command"][2:4], [str(SKIP_CODE), needs[0] if needs else ""])
            self.assertEqual(properties["SKIP_RETURN_CODE"], SKIP_CODE)


if __name__ == "__main__":
    unittest.main()
