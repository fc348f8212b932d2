#pragma once
// The running game's five components. The game has no rules here: a scene may carry
// them, and they change nothing (no fields, no events, no subscriptions; their start and
// per-frame work are empty).
#include "engine/object.h"

namespace games {

class NinjaRun_GameManager : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};

class NinjaRun_Ground : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};

class NinjaRun_HealthPlus : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};

class NinjaRun_Player : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};

class NinjaRun_Trap : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};

}  // namespace games
