#!/usr/bin/env python3
"""The xboard session test (protocol_session_test.py: hand-shake, every
command of the protocol table, set-up, take-backs, the time limits) and the
first-line test (interface_start_test.py) on the Windows build, under Wine,
through pipes."""
# labels: slow windows
# needs: wine x86_64-w64-mingw32-g++-posix
from windows_build import run_scripts

run_scripts("interface_start_test.py", "protocol_session_test.py")
