#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

/** Ends the test process when the scope it guards does not end within the bound: a load that
    hangs then fails its test instead of blocking the suite. It measures no speed; the bound is
    far above what any load takes. */
class Watchdog
{
public:
    Watchdog (std::string what, std::chrono::milliseconds bound = std::chrono::seconds (2))
        : thread ([this, what = std::move (what), bound]
              {
                std::unique_lock<std::mutex> lock (mutex);

                if (! ended.wait_for (lock, bound, [this]
                        { return done; }))
                {
                    std::fprintf (stderr, "FAILED: %s did not end within %lld ms\n", what.c_str(), (long long) bound.count());
                    std::fflush (stderr);
                    std::_Exit (3);
                } })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        ended.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};
