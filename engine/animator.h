#pragma once
// A small animation state machine: named states with a clip length and loop flag
// (optionally a list of sprite frames shown over the clip on the object's sprite
// renderer or image), bool/int/float/trigger parameters, and transitions given as
// scene data. OnStateEnd is raised each time a state's clip reaches its end.
#include <map>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/texture.h"

namespace engine {

struct AnimatorState {
    std::string Name;
    float Length = 1;  // seconds at speed 1
    bool Loop = true;
    float Speed = 1;
    std::vector<SpritePtr> Frames;  // shown evenly over the clip, when given
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;
};

struct AnimatorTransition {
    std::string From;  // empty: from any state
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1;  // normalised time of the source state
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Component {
public:
    float Speed = 1;
    std::string DefaultState;  // empty: the first state
    Event<std::string> OnStateEnd;

    void AddState(AnimatorState state);
    void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
    void AddTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }

    void Play(const std::string& state, float normalizedTime = 0);
    void SetBool(const std::string& name, bool v) { Set(name, v ? 1.0f : 0.0f); }
    void SetInteger(const std::string& name, int v) { Set(name, static_cast<float>(v)); }
    void SetFloat(const std::string& name, float v) { Set(name, v); }
    void SetTrigger(const std::string& name) { Set(name, 1); }
    void ResetTrigger(const std::string& name) { Set(name, 0); }
    bool GetBool(const std::string& name) const { return Get(name) != 0; }
    int GetInteger(const std::string& name) const { return static_cast<int>(Get(name)); }
    float GetFloat(const std::string& name) const { return Get(name); }
    bool HasState(const std::string& name) const;

    const std::string& CurrentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // Time in the current state as a fraction of its clip (beyond 1 for loops).
    float NormalizedTime() const;

    void Start() override;
    void Update() override;

private:
    void Set(const std::string& name, float v);
    float Get(const std::string& name) const;
    const AnimatorState* State(const std::string& name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyFrame();
    void Enter(const std::string& name, float normalizedTime);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, std::pair<AnimatorParameterType, float>> params_;
    std::string current_;
    float time_ = 0;  // seconds in the current state
    int endsRaised_ = 0;
};

}  // namespace engine
