/*
 * Takes over the C library's allocation functions and pthread_mutex_lock for the test binary. A
 * call is counted if its thread has a Scope open, then passed on to the real implementation. The
 * flag belongs to one thread but the two totals are shared, so counts() and clear() act for the
 * whole process.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dlfcn.h>
#include <pthread.h>

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void* __libc_valloc (size_t);
    void* __libc_pvalloc (size_t);
    void __libc_free (void*);
}

namespace
{
// A flag and not a depth: when scopes nest on one thread, the end of the inner one stops the
// counting for the outer one too.
thread_local bool counting = false;
std::atomic<long> heapCalls { 0 };
std::atomic<long> lockCalls { 0 };

void countHeapCall() noexcept
{
    if (counting)
        heapCalls.fetch_add (1, std::memory_order_relaxed);
}

using MutexLock = int (*) (pthread_mutex_t*);
} // namespace

HeapCounter::Scope::Scope() noexcept
{
    counting = true;
}
HeapCounter::Scope::~Scope() noexcept
{
    counting = false;
}

HeapCounter::Counts HeapCounter::counts() noexcept
{
    return { heapCalls.load(), lockCalls.load() };
}

void HeapCounter::clear() noexcept
{
    heapCalls = 0;
    lockCalls = 0;
}

// operator new and delete, the C++ runtime's and JUCE's allocations all end up here.
extern "C"
{
    void* malloc (size_t size)
    {
        countHeapCall();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        countHeapCall();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        countHeapCall();
        return __libc_realloc (pointer, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        countHeapCall();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        countHeapCall();
        return __libc_memalign (alignment, size);
    }

    void* valloc (size_t size)
    {
        countHeapCall();
        return __libc_valloc (size);
    }

    void* pvalloc (size_t size)
    {
        countHeapCall();
        return __libc_pvalloc (size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        countHeapCall();
        *result = __libc_memalign (alignment, size);
        // Failure comes back as the return value. A null result for size 0 still counts as
        // success.
        return *result != nullptr || size == 0 ? 0 : ENOMEM;
    }

    void free (void* pointer)
    {
        // Freeing null does no heap work, so it is not counted.
        if (pointer != nullptr)
            countHeapCall();

        __libc_free (pointer);
    }

    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        // RTLD_NEXT finds the definition after this one in the search order; calling
        // pthread_mutex_lock by name would recurse. The lookup runs once, on the first call.
        static const auto next = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

        if (counting)
            lockCalls.fetch_add (1, std::memory_order_relaxed);

        return next (mutex);
    }
}
