#pragma once

/** Counts heap and mutex calls made by the calling thread while a counting scope is open. The
    test binary replaces the C library's allocator entry points and pthread_mutex_lock to do so.
*/
struct HeapCounter
{
    struct Counts
    {
        long heapCalls = 0;
        long lockCalls = 0;
    };

    /** Counts this thread's calls until destroyed. */
    struct Scope
    {
        Scope() noexcept;
        ~Scope() noexcept;
    };

    static Counts counts() noexcept;
    static void clear() noexcept;
};
