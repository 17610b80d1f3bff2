#!/usr/bin/env python3
"""The UCI session test (uci_session_test.py: every command, the options,
positions and move lists good and bad, every go limit, stop, isready and
ponderhit while searching, the end of the process) and the threads test
(uci_threads_test.py: searches on several threads, an idle engine that
uses no processor time) on the Windows build, under Wine, through pipes."""
# labels: slow windows
# needs: wine x86_64-w64-mingw32-g++-posix
from windows_build import run_scripts

run_scripts("uci_session_test.py", "uci_threads_test.py")
