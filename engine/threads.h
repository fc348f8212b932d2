#pragma once
// All game code runs on the main thread. Other threads hand work back through
// MainThread::Post, pumped at the end of each frame.
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs what was posted (the frame does this at its end).
    static void Pump();
    // Work posted for an earlier world (a finished test) is dropped, not run.
    static void NewGeneration();
    static bool IsMainThread();
    static void MarkMainThread();
};

// A small fixed pool for background work (the SDK's saves and sends, HTTP).
class ThreadPool {
public:
    static void Submit(std::function<void()> job);
    // Waits until every submitted job has finished (tests, quit).
    static void WaitIdle();
    static int Size();
};

}  // namespace engine
