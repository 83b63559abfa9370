// libcurl, loaded when the first transfer starts instead of with the
// program. With it come some twenty-five libraries (TLS, Kerberos, LDAP,
// SSH, RTMP, IDN...), and loading them cost every launch tens of
// milliseconds before the splash window, though most launches never fetch.
//
// The program is not linked with libcurl: the few entry points it calls
// are defined here and hand each call to the library, opened by its
// run-time name on the first call. Should it be missing, the calls fail as
// libcurl's own do when it cannot start (curl_easy_init gives no handle),
// and the transfer reports the failure as any other.

#include "download/CurlOnDemand.h"

#include <dlfcn.h>

#include <cstdarg>

#include <curl/curl.h>

// curl.h wraps these in macros that check their argument count; the
// definitions below are the functions themselves.
#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace {

// The run-time name of libcurl 4, the only ABI there is since 2006.
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct CurlEntries {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    bool loaded = false;
};

template <class T>
bool Resolve(void* library, const char* name, T& entry)
{
    entry = reinterpret_cast<T>(dlsym(library, name));
    return entry != nullptr;
}

const CurlEntries& Entries()
{
    // Opened once, by the first caller (thread-safe static initialisation:
    // transfers run on worker threads), and kept for the process's life.
    static const CurlEntries entries = [] {
        CurlEntries e;
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return e;
        e.loaded = Resolve(library, "curl_global_init", e.globalInit) &&
                   Resolve(library, "curl_easy_init", e.easyInit) &&
                   Resolve(library, "curl_easy_setopt", e.easySetopt) &&
                   Resolve(library, "curl_easy_perform", e.easyPerform) &&
                   Resolve(library, "curl_easy_cleanup", e.easyCleanup) &&
                   Resolve(library, "curl_easy_getinfo", e.easyGetinfo) &&
                   Resolve(library, "curl_easy_strerror", e.easyStrerror);
        if (!e.loaded)
            return CurlEntries{};
        return e;
    }();
    return entries;
}

}  // namespace

bool CurlIsLoaded()
{
    void* probe = dlopen(kCurlLibrary, RTLD_LAZY | RTLD_NOLOAD);
    if (probe == nullptr)
        return false;
    dlclose(probe);
    return true;
}

bool LoadCurl()
{
    return Entries().loaded;
}

extern "C" {

CURLcode curl_global_init(long flags)
{
    const CurlEntries& e = Entries();
    return e.loaded ? e.globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    const CurlEntries& e = Entries();
    return e.loaded ? e.easyInit() : nullptr;
}

// The value's type follows from the option's number range, as libcurl
// itself reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    const CurlEntries& e = Entries();
    if (!e.loaded)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode rc = CURLE_BAD_FUNCTION_ARGUMENT;
    const int kind = static_cast<int>(option);
    if (kind < CURLOPTTYPE_OBJECTPOINT) {
        rc = e.easySetopt(curl, option, va_arg(args, long));
    } else if (kind < CURLOPTTYPE_FUNCTIONPOINT) {
        rc = e.easySetopt(curl, option, va_arg(args, void*));
    } else if (kind < CURLOPTTYPE_OFF_T) {
        using AnyFunction = void (*)();
        rc = e.easySetopt(curl, option, va_arg(args, AnyFunction));
    } else if (kind < CURLOPTTYPE_BLOB) {
        rc = e.easySetopt(curl, option, va_arg(args, curl_off_t));
    } else {
        rc = e.easySetopt(curl, option, va_arg(args, void*));
    }
    va_end(args);
    return rc;
}

CURLcode curl_easy_perform(CURL* curl)
{
    const CurlEntries& e = Entries();
    return e.loaded ? e.easyPerform(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl)
{
    const CurlEntries& e = Entries();
    if (e.loaded)
        e.easyCleanup(curl);
}

// Every piece of information is returned through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    const CurlEntries& e = Entries();
    if (!e.loaded)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return e.easyGetinfo(curl, info, out);
}

const char* curl_easy_strerror(CURLcode code)
{
    const CurlEntries& e = Entries();
    return e.loaded ? e.easyStrerror(code) : "the FTP library (libcurl.so.4) could not be loaded";
}

}  // extern "C"
