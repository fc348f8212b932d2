/*
 * Runs one named state at a time and moves between states when parameters and clip time allow.
 * Update advances the clock, raises OnStateEnd for the clip ends it passed, shows the frame and
 * then takes at most one transition. Play, Start and transitions all go through Enter, which
 * resets the clock and the count of ends raised. Parameters of every type are kept as floats, so
 * conditions compare plain numbers.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/log.h"
#include "engine/render.h"
#include "engine/time.h"
#include "engine/ui.h"

namespace engine {

// A state with a known name is replaced in its slot, so the order, and with it the fallback
// default states_[0], stays the same.
void Animator::AddState(AnimatorState state) {
    for (auto& s : states_)
        if (s.Name == state.Name) {
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

void Animator::AddParameter(const std::string& name, AnimatorParameterType type, float v) { params_[name] = {type, v}; }

void Animator::Set(const std::string& name, float v) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Debug::LogWarning(Format("Animator on {0}: parameter '{1}' does not exist", gameObject()->name(), name));
        return;
    }
    it->second.second = v;
}

// An undeclared parameter reads as 0 without a warning, so an IfNot condition on it holds.
float Animator::Get(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second.second;
}

const AnimatorState* Animator::State(const std::string& name) const {
    for (auto& s : states_)
        if (s.Name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const { return State(name) != nullptr; }

float Animator::NormalizedTime() const {
    const AnimatorState* s = State(current_);
    return s && s->Length > 0 ? time_ / s->Length : 0.0f;
}

void Animator::Enter(const std::string& name, float normalizedTime) {
    const AnimatorState* s = State(name);
    if (!s) {
        Debug::LogWarning(Format("Animator on {0}: state '{1}' could not be found", gameObject()->name(), name));
        return;
    }
    current_ = name;
    time_ = normalizedTime * s->Length;
    // Ends before the starting point count as already raised: entering a looping 2 s clip at 2.3
    // sets time_ to 4.6 and this to 2, so the next event comes at 6 s.
    endsRaised_ = s->Length > 0 ? static_cast<int>(std::floor(normalizedTime)) : 0;
    ApplyFrame();
}

void Animator::Play(const std::string& state, float normalizedTime) { Enter(state, normalizedTime); }

void Animator::Start() {
    if (current_.empty() && !states_.empty()) Enter(DefaultState.empty() ? states_[0].Name : DefaultState, 0);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.Conditions) {
        float v = Get(c.Parameter);
        bool ok = false;
        switch (c.Mode) {
            case AnimatorConditionMode::If: ok = v != 0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0; break;
            case AnimatorConditionMode::Greater: ok = v > c.Threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.Threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.Threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.Threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ApplyFrame() {
    const AnimatorState* s = State(current_);
    if (!s || s->Frames.empty()) return;
    float t = s->Length > 0 ? time_ / s->Length : 0;
    // At 2.5 s, a looping 2 s clip with 4 frames gives 1.25, wrapped to 0.25, so frame 1; without
    // looping it stays at 0.9999, frame 3.
    t = s->Loop ? t - std::floor(t) : std::min(t, 0.9999f);
    size_t i = std::min(s->Frames.size() - 1, static_cast<size_t>(t * static_cast<float>(s->Frames.size())));
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(s->Frames[i]);
    else if (auto* img = GetComponent<Image>()) img->SetSprite(s->Frames[i]);
}

void Animator::Update() {
    if (current_.empty()) {
        Start();
        if (current_.empty()) return;
    }
    const AnimatorState* s = State(current_);
    if (!s) return;
    time_ += Time::DeltaTime() * Speed * s->Speed;
    // Clip ends: once per loop, or once for a clip that holds its last frame.
    if (s->Length > 0) {
        // One long frame can pass several ends: a looping 1 s clip at 3.1 s with one end raised so
        // far raises two more.
        int ends = static_cast<int>(std::floor(time_ / s->Length));
        if (!s->Loop) ends = std::min(ends, 1);
        while (endsRaised_ < ends) {
            ++endsRaised_;
            std::string name = current_;
            OnStateEnd.Raise(name);
            if (current_ != name) return;  // a handler played another state
        }
    }
    ApplyFrame();
    for (const auto& t : transitions_) {
        if (!t.From.empty() && t.From != current_) continue;
        // An any-state transition skips its own target, or a condition that stays true would
        // restart the state every frame.
        if (t.From.empty() && t.To == current_) continue;
        if (t.HasExitTime && NormalizedTime() < t.ExitTime) continue;
        if (t.Conditions.empty() && !t.HasExitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Only the transition taken uses up its triggers; those of the others stay set.
        for (const auto& c : t.Conditions) {
            auto it = params_.find(c.Parameter);
            if (it != params_.end() && it->second.first == AnimatorParameterType::Trigger) it->second.second = 0;
        }
        Enter(t.To, 0);
        break;
    }
}

}  // namespace engine
