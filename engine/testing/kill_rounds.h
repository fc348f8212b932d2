#pragma once
// Crash-safety rounds, as a database's are tested: a child process (this test binary
// started again, running one hidden test) saves in a loop and reports every save that
// was acknowledged as done; the parent kills it with SIGKILL somewhere in a later save
// and checks what survived. The child is a fresh process, so it saves exactly as the
// app does, background writer and all.
#include <functional>
#include <string>

namespace engine::testing {

// Runs `rounds` rounds over `dir`. The child runs the test `childTest` ("Suite.DISABLED_
// Name"). After each kill, `check(round, lastAcked)` runs in the parent with the last
// value the child reported as saved (0: none).
void RunKillRounds(const std::string& childTest, const std::string& dir, int rounds,
                   const std::function<void(int round, int lastAcked)>& check);

// In the child: the folder to save into (empty when this process is no child, so the
// hidden test does nothing when run by hand), and the report of one saved value.
std::string KillChildDir();
void KillChildAck(int value);

// DUOPLAY_KILL_ROUNDS when set (long soak runs), else `def`.
int KillRoundsFromEnv(int def);

}  // namespace engine::testing
