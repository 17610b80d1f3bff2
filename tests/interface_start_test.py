#!/usr/bin/env python3
"""An interface that waits for the engine's first line before it writes
anything (Scid's UCI play modes do): through a pipe, the banner and the
prompt come with nothing sent, and the engine then takes the interface's
first line."""
import os
import select
import subprocess
import time
import unittest

from harness import ENGINE_COMMAND, unix_lines


class FirstLine(unittest.TestCase):
    def test_banner_and_prompt_come_before_any_input(self):
        proc = subprocess.Popen(ENGINE_COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        try:
            seen = b""
            deadline = time.monotonic() + 10
            while not seen.endswith(b"Su jugada: ") and time.monotonic() < deadline:
                ready, _, _ = select.select([proc.stdout], [], [], 0.5)
                if ready:
                    seen += os.read(proc.stdout.fileno(), 4096)
            self.assertEqual(unix_lines(seen), b" BLANCAS JUEGAN \n\nSu jugada: ")
            out, _ = proc.communicate(b"xboard\nping 3\nquit\n", timeout=30)
            self.assertIn(b"pong 3\n", unix_lines(out))
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()


if __name__ == "__main__":
    unittest.main()
