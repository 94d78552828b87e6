#pragma once
// A file-size limit (ulimit -f) makes the kernel send SIGXFSZ on a write past it, which ends
// the program with the army unsaved. Both programs ignore the signal once at start, so such a
// write fails with its error and the save or print reports it like a full disk.

namespace korvath {

void IgnoreFileSizeSignal();

}  // namespace korvath
