#include "sdk/core/velkor_main.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/v_services.h"
#include "sdk/core/velkor_boot.h"

namespace sdk {

VEvent<>& VelkorMain::OnInitComplete() {
    static auto* e = new VEvent<>;
    return *e;
}

void VelkorMain::Init() {
    if (!ExecStates::CanStart(InitState.load())) return;
    VelkorBoot::Install();
    VGameObj* host = VGameObj::Instance();
    if (!host) {
        engine::Debug::LogError("VelkorMain > Init needs a running world");
        return;
    }
    // Marked before the routine starts, so a second call in the same frame is refused.
    InitState = ExecState::Processing;
    host->StartCoroutine(SequenceWrap());
}

engine::Routine VelkorMain::SequenceWrap() {
    // A step that throws ends start-up as failed (a later Init starts it again)
    // instead of leaving it running for good.
    try {
        co_await Sequence();
    } catch (const std::exception& e) {
        InitState = ExecState::Failed;
        engine::Debug::LogError(std::string("VelkorMain > Init failed: ") + e.what());
    } catch (...) {
        InitState = ExecState::Failed;
        engine::Debug::LogError("VelkorMain > Init failed");
    }
}

engine::Routine VelkorMain::Sequence() {
    InitState = ExecState::Processing;
    auto steps = VGenerics::GetInstances<IVInit>();
    for (auto& step : steps) co_await step->Init();
    InitState = ExecState::Succeed;
    OnInitComplete().Raise("VelkorMain > OnInitComplete");
}

void VelkorMain::Reset() {
    InitState = ExecState::NotStarted;
    OnInitComplete().Clear();
}

}  // namespace sdk
