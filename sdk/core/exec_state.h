#pragma once
// The state of the SDK's start-up and of its remote-configuration pull.

namespace sdk {

enum class ExecState { NotStarted = 0, Processing = 1, Succeed = 2, Failed = 3 };

class ExecStates {
  public:
    // A start is accepted before the first one and after a failed one.
    static bool CanStart(ExecState s) {
        return s == ExecState::NotStarted || s == ExecState::Failed;
    }
};

}  // namespace sdk
