#!/usr/bin/env python3
"""The manual page renders without a warning and tells the truth: every
console command that the engine's help lists and every UCI option that it
announces is documented, and every xboard command that the page documents is
one the engine understands."""
# needs: groff man
import os
import re
import subprocess
import unittest

from harness import ENGINE, SOURCE

PAGE = os.path.join(SOURCE, "doc", "velmira.6")
# documented protocol commands that need their arguments, and what may follow
EXAMPLES = {"setboard": "setboard 4k3/8/8/8/8/8/8/4K3 w - -", "ping": "ping 5", "sd": "sd 2",
            "st": "st 1", "level": "level 40 5 0", "time": "time 1000", "otim": "otim 1000",
            "edit": "edit\n# Ke1 c ke8 .", "go": "sd 2\ngo",
            "option": "option Clear Hash", "memory": "memory 16", "cores": "cores 1",
            "usermove": "new\nforce\nusermove e2e4"}


def bold_words(section):
    """The words the page sets in bold (commands) in one of its sections."""
    with open(PAGE) as f:
        text = f.read()
    found = re.search(r'^\.SH "?%s"?\n(.*?)(?=^\.SH )' % section, text, re.S | re.M)
    words = set()
    for line in found.group(1).splitlines() if found else []:
        macro, _, rest = line.partition(" ")
        args = re.findall(r'"[^"]*"|\S+', rest)
        if macro == ".B":
            words.update(args[:1])
        elif macro in (".BR", ".BI"):
            words.update(args[0::2])
        elif macro in (".RB", ".IB"):
            words.update(args[1::2])
    return {w.strip('"').replace("\\&", "").replace("\\(dq", "") for w in words}


class ManualPage(unittest.TestCase):
    def test_renders_without_warnings(self):
        r = subprocess.run(["groff", "-ww", "-z", "-man", PAGE], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        r = subprocess.run(["man", "--warnings", "-l", PAGE], capture_output=True, text=True,
                           env=dict(os.environ, MANWIDTH="80"))
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertIn("EXIT STATUS", re.sub(".\b", "", r.stdout))     # without the overstrikes

    def test_every_console_command_of_the_help_is_documented(self):
        r = subprocess.run([ENGINE], input="help\nquit\n", capture_output=True, text=True, timeout=30)
        listed = set()
        for line in r.stdout.splitlines():
            words, equals, _ = line.partition("=")
            if equals and "e2e4" not in words:
                # the command words, without their arguments ("guardar FILE")
                listed.update(w.split()[0] for w in words.split(",") if w.strip())
        self.assertGreater(len(listed), 10, r.stdout)
        self.assertEqual(listed - bold_words("CONSOLE"), set(), "commands missing in doc/velmira.6")

    def test_every_documented_protocol_command_is_understood(self):
        # the bold words that are no command sent to the engine here
        others = {"xboard", "quit", "protover", "done", "move", "pong", "normal", "feature", "smp", "nps"}
        documented = {w for w in bold_words("XBOARD PROTOCOL") - others
                      if re.fullmatch(r"[a-z]+|[?.]", w)}
        self.assertIn("setboard", documented)
        lines = ["xboard", "protover 2"] + [EXAMPLES.get(w, w) for w in sorted(documented)]
        r = subprocess.run([ENGINE], input="\n".join(lines + ["quit"]) + "\n",
                           capture_output=True, text=True, timeout=60)
        self.assertNotIn("Error", r.stdout, "doc/velmira.6 documents a command the engine lacks")
        self.assertIn("pong 5", r.stdout)

    def test_every_uci_option_is_documented(self):
        r = subprocess.run([ENGINE], input="uci\nquit\n", capture_output=True, text=True, timeout=30)
        options = set(re.findall(r"^option name (.+?) type ", r.stdout, re.M))
        self.assertEqual(options - bold_words("UCI PROTOCOL"), set(), "options missing in doc/velmira.6")


if __name__ == "__main__":
    unittest.main()
