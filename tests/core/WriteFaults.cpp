// The fortified C headers define open() inline themselves; this file defines
// the real one.
#undef _FORTIFY_SOURCE

#include "core/WriteFaults.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// The definitions below take the place of the C library's for the whole
// program (the executable's own symbols come first), so they call the
// kernel themselves: nothing here may call back into a wrapped function.

namespace {

std::atomic<int> gCall{-1};  // writefaults::Call, -1 unarmed
std::atomic<int> gErr{0};
std::atomic<int> gNth{0};
std::atomic<int> gSeen{0};
std::atomic<int> gHits{0};

// The writer's copy form: a hidden last part holding ".~marovane-", not the
// hidden folder a fetch is checked in.
bool IsWritersCopy(const char* path)
{
    if (!path)
        return false;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return name[0] == '.' && std::strstr(name, ".~marovane-") && std::strncmp(name, ".~marovane-fetch-", 17) != 0;
}

bool FdIsWritersCopy(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const long n = syscall(SYS_readlink, link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = 0;
    return IsWritersCopy(target);
}

bool Armed(writefaults::Call call)
{
    return gCall.load() == static_cast<int>(call);
}

// True when this call (one of the armed kind on a writer's copy) fails.
bool Fails()
{
    const int seen = ++gSeen;
    const int nth = gNth.load();
    if (nth != 0 && seen != nth)
        return false;
    ++gHits;
    return true;
}

long Fail()
{
    errno = gErr.load();
    return -1;
}

}  // namespace

namespace writefaults {

void Arm(Call call, int err, int nth)
{
    gCall = -1;
    gErr = err;
    gNth = nth;
    gSeen = 0;
    gHits = 0;
    gCall = static_cast<int>(call);
}

void Disarm()
{
    gCall = -1;
}

int Hits()
{
    return gHits.load();
}

}  // namespace writefaults

extern "C" {

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    if (Armed(writefaults::Call::Open) && IsWritersCopy(path) && Fails())
        return static_cast<int>(Fail());
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    return open(path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t n)
{
    if (Armed(writefaults::Call::Write) && FdIsWritersCopy(fd) && Fails())
        return Fail();
    return syscall(SYS_write, fd, buf, n);
}

int fdatasync(int fd)
{
    if (Armed(writefaults::Call::Fdatasync) && FdIsWritersCopy(fd) && Fails())
        return static_cast<int>(Fail());
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

int close(int fd)
{
    const bool fails = Armed(writefaults::Call::Close) && FdIsWritersCopy(fd) && Fails();
    const long rc = syscall(SYS_close, fd);
    if (fails)
        return static_cast<int>(Fail());
    return static_cast<int>(rc);
}

int rename(const char* from, const char* to) noexcept
{
    if (Armed(writefaults::Call::Rename) && IsWritersCopy(from) && Fails())
        return static_cast<int>(Fail());
    return static_cast<int>(syscall(SYS_rename, from, to));
}

}  // extern "C"
