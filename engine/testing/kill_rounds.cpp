/*
 * Starts one test of this same executable as a child process, kills it with SIGKILL at a varying
 * moment and passes the last value it acknowledged to the caller's check, round after round.
 * Parent and child share a pipe: the child finds the folder and the pipe's write end through
 * environment variables and sends ints, of which the parent keeps the newest.
 */
#include "engine/testing/kill_rounds.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace engine::testing {

namespace {
constexpr const char* kDirVar = "DUOPLAY_KILL_DIR";
constexpr const char* kFdVar = "DUOPLAY_KILL_FD";

// Reads whatever acknowledgements are waiting; false at the end of the pipe.
bool Drain(int fd, int& last, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A timeout also returns true: nothing has arrived yet, but the pipe may still be open.
    if (::poll(&p, 1, timeoutMs) <= 0) return true;
    int values[256];
    ssize_t n = ::read(fd, values, sizeof values);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(int)); ++i) last = values[i];
    return true;
}
}  // namespace

void RunKillRounds(const std::string& childTest, const std::string& dir, int rounds,
                   const std::function<void(int round, int lastAcked)>& check) {
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_t pid = ::fork();
        // The write end stays open across execv, so its number alone is enough for the new process
        // image.
        if (pid == 0) {
            ::close(fds[0]);
            int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                ::dup2(quiet, 1);
                ::dup2(quiet, 2);
            }
            ::setenv(kDirVar, dir.c_str(), 1);
            ::setenv(kFdVar, std::to_string(fds[1]).c_str(), 1);
            std::string filter = "--gtest_filter=" + childTest;
            const char* args[] = {"kill-round-child", filter.c_str(),
                                  "--gtest_also_run_disabled_tests", nullptr};
            ::execv("/proc/self/exe", const_cast<char* const*>(args));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Zero means nothing acknowledged yet, so a child has to acknowledge nonzero values.
        int last = 0;
        // Wait for the first acknowledged save (a slow sanitized start included).
        for (int i = 0; i < 300 && last == 0; ++i)
            if (!Drain(fds[0], last, 100)) break;
        // Then kill it at a moment that moves around from round to round.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + (round * 7919) % 15000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Values sent before the kill are still in the pipe; reading on to its end keeps the last
        // one from being missed.
        for (int i = 0; i < 20 && Drain(fds[0], last, 100); ++i) {
        }
        ::close(fds[0]);
        check(round, last);
    }
}

std::string KillChildDir() {
    // Empty outside a kill round, which lets the child test return at once.
    const char* d = std::getenv(kDirVar);
    return d ? d : "";
}

void KillChildAck(int value) {
    // Looked up once per process; without the variable it is -1 and acknowledging does nothing.
    static int fd = [] {
        const char* f = std::getenv(kFdVar);
        return f ? std::atoi(f) : -1;
    }();
    if (fd >= 0) (void)!::write(fd, &value, sizeof value);
}

int KillRoundsFromEnv(int def) {
    const char* v = std::getenv("DUOPLAY_KILL_ROUNDS");
    // Text that is no number gives 0, so "abc" or "-5" with a def of 20 yields 20.
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : def;
}

}  // namespace engine::testing
