// UCI mode: the console's word "UCI" hands the process to this loop for
// good. Lines are read by the input reader; while a search runs, "isready"
// is answered and "stop", "ponderhit" and "quit" act at once, every other
// line waits until the search has ended. Only UCI lines reach standard
// output. The process ends with status 0 on "quit" and at end of input.
#pragma once

[[noreturn]] void uci_loop();

// The same loop for a host that starts in UCI mode (the browser's worker):
// nothing is printed before the first line, "uci" identifies the engine.
[[noreturn]] void uci_serve();
