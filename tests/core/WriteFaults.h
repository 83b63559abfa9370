#pragma once
// Faults of the disk, made to happen on purpose in a test program: the
// system calls a write goes through (open, write, fdatasync, close, rename)
// are answered with an error, as a full disk, a quota, a failing disk, a
// folder without rights or a rename across disks answers them. Only calls
// on the whole-file writer's own copies (".NAME.~marovane-XXXXXX") are
// touched, so the rest of the program (and the test's own files, a server
// child process, the libraries) runs as ever.
//
// A program linking WriteFaults.cpp gets these calls through it; unarmed, each
// goes straight to the kernel. Arm from the test's own thread; the calls may
// come from any thread.

#include <cerrno>

namespace writefaults {

enum class Call { Open, Write, Fdatasync, Close, Rename };

// From now on the nth call of that kind on a writer's copy (1 the first;
// 0 every one) fails with err. A close that fails still closes, as the
// kernel's does. Arming again replaces the fault and restarts the count.
void Arm(Call call, int err, int nth = 0);
void Disarm();
// How many calls the armed fault has failed.
int Hits();

// Disarms when it goes.
struct Armed {
    Armed(Call call, int err, int nth = 0) { Arm(call, err, nth); }
    ~Armed() { Disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

}  // namespace writefaults
