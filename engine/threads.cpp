/*
 * Carries work both ways between the main thread and the background. Each direction has its own
 * queue and mutex: posted functions are stamped with the current generation and run by Pump, while
 * jobs go to four worker threads that start when the pool is first used. A job can therefore
 * compute in the background and post its result for the main thread to apply.
 */
#include "engine/threads.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace engine {

namespace {
struct Posted {
    unsigned generation;
    std::function<void()> fn;
};
std::mutex g_mainMutex;
std::deque<Posted> g_mainQueue;
std::atomic<unsigned> g_generation{1};
// Taken while statics are initialised, so it holds whichever thread does that until MarkMainThread
// sets another.
std::thread::id g_mainId = std::this_thread::get_id();

class Pool {
public:
    explicit Pool(int n) {
        for (int i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
    }
    ~Pool() {
        {
            std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Submit(std::function<void()> job) {
        {
            std::lock_guard l(m_);
            jobs_.push_back(std::move(job));
            ++pending_;
        }
        cv_.notify_one();
    }
    void WaitIdle() {
        std::unique_lock l(m_);
        idle_.wait(l, [this] { return pending_ == 0; });
    }
    int Size() const { return static_cast<int>(threads_.size()); }

private:
    void Run() {
        std::unique_lock l(m_);
        for (;;) {
            cv_.wait(l, [this] { return stop_ || !jobs_.empty(); });
            // Stopping still drains the queue: a worker leaves only when no job is left, so the
            // destructor waits for queued work as well.
            if (jobs_.empty()) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            l.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Background job failed: ") + e.what());
            } catch (...) {
                Debug::LogError("Background job failed");
            }
            l.lock();
            // pending_ counts queued and running jobs, so WaitIdle does not return while one has
            // left the queue but is still running.
            if (--pending_ == 0) idle_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<std::function<void()>> jobs_;
    int pending_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

Pool& ThePool() {
    static Pool p(4);
    return p;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard l(g_mainMutex);
    g_mainQueue.push_back({g_generation.load(), std::move(fn)});
}

void MainThread::Pump() {
    {
        // Most frames have nothing posted: they return before making a list.
        std::lock_guard l(g_mainMutex);
        if (g_mainQueue.empty()) return;
    }
    std::deque<Posted> batch;
    {
        std::lock_guard l(g_mainMutex);
        // Functions run outside the lock, so they may post again; what they post waits for the
        // next Pump.
        batch.swap(g_mainQueue);
    }
    unsigned gen = g_generation.load();
    for (auto& p : batch)
        if (p.generation == gen && p.fn) p.fn();
}

void MainThread::NewGeneration() {
    std::lock_guard l(g_mainMutex);
    g_mainQueue.clear();
    ++g_generation;
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainId; }
void MainThread::MarkMainThread() { g_mainId = std::this_thread::get_id(); }

void ThreadPool::Submit(std::function<void()> job) { ThePool().Submit(std::move(job)); }
void ThreadPool::WaitIdle() { ThePool().WaitIdle(); }
int ThreadPool::Size() { return ThePool().Size(); }

}  // namespace engine
