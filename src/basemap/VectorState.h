#pragma once
// Clears the upper halves of the wide vector registers before a long loop of
// plain (SSE2) arithmetic. Code in the libraries the map draws with (Qt's
// fills, the C library's copies) uses the wide registers and can leave their
// upper halves in use; on some processors (the AMD EPYC the benchmarks run
// on) every SSE2 instruction after that then carries a dependency on them,
// and projecting the land outline took twice as long until they were
// cleared. No register
// keeps a value across a call under the x86-64 calling convention, so
// clearing them at the start of a function changes nothing else.

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

namespace vector_state_detail {
__attribute__((target("avx"))) inline void ZeroUpper()
{
    __builtin_ia32_vzeroupper();
}
}  // namespace vector_state_detail

inline void ClearUpperVectorState()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        vector_state_detail::ZeroUpper();
}

#else

inline void ClearUpperVectorState() {}

#endif
