// The allocator's arenas with the program's start-up setting: threads that allocate at the same
// time share the second arena instead of making one each.
#include "shell/MallocArenas.h"

#include <QtTest>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The arenas the allocator has made so far, as its own report lists them.
int arenaCount()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    if (!report)
        return -1;
    malloc_info(0, report);
    std::fclose(report);
    const QByteArray xml(text, int(size));
    std::free(text);
    return xml.count("<heap nr=");
}

} // namespace

class MallocArenasTest : public QObject {
    Q_OBJECT
private slots:
    void threadsAllocatingAtOnceShareTwoArenas()
    {
        qunsetenv("MALLOC_ARENA_MAX");
        limitMallocArenas();
        // Eight threads each allocate while all the others are alive and hold what they
        // allocated: without a bound each one gets an arena of its own.
        constexpr int threads = 8;
        std::mutex mutex;
        std::condition_variable allocated;
        int done = 0;
        bool release = false;
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([&] {
                std::vector<void*> blocks;
                for (int n = 0; n < 64; ++n)
                    blocks.push_back(std::malloc(512));
                std::unique_lock<std::mutex> lock(mutex);
                ++done;
                allocated.notify_all();
                allocated.wait(lock, [&] { return release; });
                lock.unlock();
                for (void* block : blocks)
                    std::free(block);
            });
        int arenas = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            allocated.wait(lock, [&] { return done == threads; });
            arenas = arenaCount();
            release = true;
            allocated.notify_all();
        }
        for (std::thread& worker : workers)
            worker.join();
        QCOMPARE(arenas, maximumMallocArenas);
    }
};

QTEST_APPLESS_MAIN(MallocArenasTest)
#include "MallocArenasTest.moc"
