#pragma once

#include <QQuickWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// For the launch benchmark's child processes: when `window` has shown its first frame, prints the moment
// (nanoseconds of the monotonic clock, which all processes share) and the process's resident memory, and
// ends the process at once.
inline void reportFirstFrame(QQuickWindow& window)
{
    QObject::connect(&window, &QQuickWindow::frameSwapped, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        long residentPages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            long size = 0;
            if (std::fscanf(statm, "%ld %ld", &size, &residentPages) != 2) {
                residentPages = 0;
            }
            std::fclose(statm);
        }
        std::printf("first-frame %lld %ld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                    residentPages * 4096);
        std::fflush(stdout);
        std::_Exit(0);
    });
}
