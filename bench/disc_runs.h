#pragma once

// What the benchmarks share that run whole programs in the sample disc's
// folder (the `disc` target writes it) and take the median of their runs.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <vector>

// The sample disc's folder: KESTRUN_DISC_DIR, else the build's.
inline QString discDir()
{
    const QByteArray dir = qgetenv("KESTRUN_DISC_DIR");
    return dir.isEmpty() ? QStringLiteral(BENCH_DISC_DIR) : QString::fromLocal8Bit(dir);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
