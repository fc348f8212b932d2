#pragma once
// What a challenge level is to the frame that loads it, and the pieces every level uses.
//
// A level is an object template registered by path ("TiktokChallenge/Level_{0}",
// "GromaxChallenge/Level_{0}") whose root is a rectangle stretched over the loader's play
// area. Its components subscribe what they need when they start (the hub's OnNewGame for
// TickTock levels, the series' tap source through its Instance) and let go when they are
// destroyed; it ends by raising the hub's OnGameOver_SinglePlayer once. A retry or a later
// visit is always a fresh copy.
//
//   void RegisterMyLevel() {
//       RegisterTickTockLevel(4, engine::Prefab{"Level_4", [](engine::Transform* parent) {
//           engine::SceneMaker s;
//           engine::Ui root = LevelRoot(s, parent, "Level_4");
//           ... the level's objects and its component under root ...
//           return root.Go();
//       }});
//   }
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace engine {
class Text;
}

namespace challenges {

// Where each series' templates are found.
std::string TickTockLevelPath(int n);  // "TiktokChallenge/Level_{n}"
std::string GromaxLevelPath(int n);    // "GromaxChallenge/Level_{n}"
void RegisterTickTockLevel(int n, engine::Prefab level);
void RegisterGromaxLevel(int n, engine::Prefab level);

// A template's root: a rectangle named `name` stretched over `parent`.
engine::Ui LevelRoot(engine::SceneMaker& s, engine::Transform* parent, const std::string& name);

// The one result of a level copy: when `ended` is still false and the copy is not on its way
// out (a retry or a skip destroys the old copy at the end of the frame in which the new one
// is made; the old one must not answer for the new one), sets `ended`, runs `before` (a
// level's own end event), raises the hub's OnGameOver_SinglePlayer with `result` and answers
// true. Otherwise does nothing and answers false.
bool RaiseLevelResultOnce(const engine::Component* level, bool& ended,
                          framework::SinglePlayerWinEnum result,
                          const std::function<void()>& before = {});

inline framework::SinglePlayerWinEnum WinOrLose(bool win) {
    return win ? framework::SinglePlayerWinEnum::Win : framework::SinglePlayerWinEnum::Lose;
}

// A clock of whole seconds as the levels show it: "00:{0}" from 10 up (60 and more stay
// plain seconds), "00:0{0}" below 10, after `prefix`.
std::string ClockText(int seconds, const std::string& prefix = "");

// A level's clock of whole seconds, run as a routine of the level (so it stops with it).
// `seconds` counts down to 0 and `label` (if any) shows each new value with ClockText;
// at 0, or with no time to begin with, `runOut` ends the level. `firstStepAtOnce`: the
// first second comes off as the clock starts (the label shows one less at once and the
// level runs out `seconds` seconds after the start); otherwise the first comes off a
// second later, a level with no time runs out at once, and `ended` (checked after each
// wait) stops the clock when the level has ended another way.
engine::Routine SecondsClock(int& seconds, engine::Text* label, bool firstStepAtOnce,
                             std::function<bool()> ended, std::function<void()> runOut);

// Canvas units per world unit across the screen, for a canvas `canvasWidth` units wide
// over a camera of half-height 5: canvasWidth / (10 × the screen's aspect).
float CanvasUnitsPerWorldX(float canvasWidth);
// The width of the rectangle of the nearest canvas above `c` (0 without one).
float CanvasWidthOf(const engine::Component* c);

// A level's own manager, one per copy of its template. The first live one is `Instance`;
// a later copy while that one lives destroys its own object and takes no part. A manager
// whose copy is on its way out counts as gone, so the copy made by a retry in the same
// frame keeps its own. The level's components reach their manager through their own copy
// (`Of`), never through `Instance`, so they never bind to a copy being destroyed.
//
//   class GameManager_MyLevel : public ChallengeLevelManager<GameManager_MyLevel> { ... };
//   manager_ = GameManager_MyLevel::Of(this);
template <class T, class Base = engine::Component>
class ChallengeLevelManager : public Base {
  public:
    static T* Instance() {
        T* t = instance_.Get();
        return t && !t->IsDestroying() ? t : nullptr;
    }
    // The manager of the copy `c` lies in (the nearest above it, itself included).
    static T* Of(const engine::Component* c) { return c ? c->GetComponentInParent<T>() : nullptr; }

    void Awake() final {
        if (T* live = Instance(); live && live != static_cast<T*>(this)) {
            this->Retire();
            engine::Destroy(this->gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        LevelAwake();
    }

  protected:
    virtual void LevelAwake() {}

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace challenges
