#pragma once
// The SDK's start-up: the steps run one after another on the SDK object.
#include <atomic>

#include "engine/routine.h"
#include "sdk/core/exec_state.h"
#include "sdk/core/v_event.h"

namespace sdk {

class VelkorMain {
  public:
    static inline std::atomic<ExecState> InitState{ExecState::NotStarted};
    static bool InitComplete() { return InitState.load() == ExecState::Succeed; }
    // Raised once, on the main thread, when start-up succeeds.
    static VEvent<>& OnInitComplete();

    // Starts the SDK; does nothing while a start is running or after one succeeded.
    // Returns at once: the steps run over the following frames.
    static void Init();

    static void Reset();

  private:
    static engine::Routine SequenceWrap();
    static engine::Routine Sequence();
};

}  // namespace sdk
