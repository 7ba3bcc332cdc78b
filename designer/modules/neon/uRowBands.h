#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

/// Runs work(firstRow, endRow) over bands of a raster's rows on the cores that the program may use, and returns once
/// every band is done. The bands are taken in turn by whichever thread is free, so that a band crowded with tubes holds
/// up no other. The work of a row may read anything that no band writes, and write only that row's cells; whatever it
/// sums up over its band it adds to the result under a lock of its own. An exception from any band is raised here, once
/// all stop.
template <class Work>
void ForRowBands(int rows, const Work& work)
{
    constexpr int BandRows = 16, MaxThreads = 8;
    if (rows <= 0)
        return;
    const int bands = (rows + BandRows - 1) / BandRows;
    const int threads = std::min({QThread::idealThreadCount(), MaxThreads, bands});
    if (threads <= 1) {
        work(0, rows);
        return;
    }
    std::atomic<int> nextBand = 0;
    std::exception_ptr failure;
    std::mutex failing;
    const auto takeBands = [&] {
        for (int band = nextBand++; band < bands; band = nextBand++) {
            try {
                work(band * BandRows, std::min(rows, (band + 1) * BandRows));
            } catch (...) {
                const std::scoped_lock lock(failing);
                if (!failure)
                    failure = std::current_exception();
                nextBand = bands;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(takeBands);
        takeBands();
    }
    if (failure)
        std::rethrow_exception(failure);
}
