// The blue crosser's bot: live lists of each lane's vehicles and logs, a look one row
// ahead, and a decision at the level's rhythm to hop forward, hop back or wait.
#include <algorithm>

#include "framework/game_config.h"
#include "games/chase/crossyroad/crossers.h"
#include "games/chase/crossyroad/traffic.h"

namespace games {

namespace {

bool Contains(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// Lanes 1 and 3 run to the right, lanes 4 and 6 to the left: how far a vehicle has come
// past the bot's column (positive once it has passed).
float PassedBy(int lane, float vehicleX, float botX) {
    return lane == 1 || lane == 3 ? vehicleX - botX : botX - vehicleX;
}

}  // namespace

// The map holds the addresses of this object's own lists, so a vehicle added to a list is seen
// through the map at once.
void CrossyRoad_Blue::SetDict() {
    LaneDict = {{1, &CarListLane_1}, {2, &WoodListLane_2}, {3, &CarListLane_3},
                {4, &CarListLane_4}, {5, &WoodListLane_5}, {6, &CarListLane_6}};
}

// The match is exact, so a spawner must stand at precisely a table value. Anything else gives 0,
// which is no key in LaneDict, and its cars stay unlisted.
int CrossyRoad_Blue::LaneOfSpawnerY(float y) {
    for (int i = 0; i < 6; ++i)
        if (y == kCrossyRoadLaneY[i]) return i + 1;
    return 0;
}

// The lane comes from the parent's height, so a car must still hang under its spawner when it is
// removed, or its entry would not be found.
std::vector<CrossyRoad_Car*>* CrossyRoad_Blue::ListOf(CrossyRoad_Car* car) {
    engine::Transform* spawner = car ? car->transform()->Parent() : nullptr;
    if (!spawner) return nullptr;
    auto it = LaneDict.find(LaneOfSpawnerY(spawner->Position().y));
    return it == LaneDict.end() ? nullptr : it->second;
}

void CrossyRoad_Blue::OnAddCarList(CrossyRoad_Car* car) {
    if (auto* list = ListOf(car)) list->push_back(car);
}

void CrossyRoad_Blue::OnRemoveCarList(CrossyRoad_Car* car) {
    auto* list = ListOf(car);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), car);
    if (it != list->end()) list->erase(it);
}

// Expects the y of the row to be entered, not the bot's own. Each band includes its lower edge
// only: -1.6 is Lane_2, not Lane_1.
void CrossyRoad_Blue::CheckLane(float y) {
    using L = CrossyRoad_LaneEnum;
    if (y >= -2.7f && y < -1.6f)
        Lane = L::Lane_1;
    else if (y >= -1.6f && y < -0.85f)
        Lane = L::Lane_2;
    else if (y >= -0.85f && y < 0)
        Lane = L::Lane_3;
    else if (y >= 0 && y < 0.6f)
        Lane = L::Lane_4;
    else if (y >= 0.6f && y < 1.4f)
        Lane = L::Lane_5;
    else if (y >= 1.4f && y < 2.7f)
        Lane = L::Lane_6;
    else
        Lane = L::None;
}

bool CrossyRoad_Blue::IsCheckRiver(int lane) const {
    auto it = LaneDict.find(lane);
    if (it == LaneDict.end()) return false;
    const float x = transform()->Position().x;
    for (CrossyRoad_Car* log : *it->second)
        if (std::fabs(x - log->transform()->Position().x) <= 0.3f) return true;
    return false;
}

// An empty row answers false: the bot enters behind a vehicle that has just gone by, not merely
// because the road is free. With the bot at y 3.24 and a vehicle at 2.52, dy is 0.72 and counts; a
// row further on, 1.44, does not.
bool CrossyRoad_Blue::IsCheckNextRoad(int lane) const {
    auto it = LaneDict.find(lane);
    if (it == LaneDict.end()) return false;
    const engine::Vector3 bot = transform()->Position();
    for (CrossyRoad_Car* v : *it->second) {
        const engine::Vector3 p = v->transform()->Position();
        const float dy = bot.y - p.y;
        const float d = PassedBy(lane, p.x, bot.x);
        if (dy > 0.5f && dy <= 0.73f && d > 0.8f && d <= 2.0f) return true;
    }
    return false;
}

bool CrossyRoad_Blue::IsCheckCurrentRoad(int lane) const {
    const engine::Vector3 bot = transform()->Position();
    if (lane == 0 || bot.y >= 2.75f) return false;
    auto it = LaneDict.find(lane);
    if (it == LaneDict.end()) return false;
    for (CrossyRoad_Car* v : *it->second) {
        const engine::Vector3 p = v->transform()->Position();
        // The sign is flipped so that positive means still approaching. In lane 6, with the bot at
        // x 0.2 and a vehicle at 1.7, coming is 1.5: within the reach of 1.8, but not within a
        // Car_1's 1.4.
        const float coming = -PassedBy(lane, p.x, bot.x);
        const float reach = Contains(v->gameObject()->name(), "Car_1") ? 1.4f : 1.8f;
        if (coming > 0 && coming < reach && bot.y - p.y <= 0.5f) return true;
    }
    return false;
}

void CrossyRoad_Blue::BotMove(int direction) {
    OnMove(direction);
}

void CrossyRoad_Blue::OnStartGame() {
    if (!framework::GameConfig::IsPVPMode()) bot_ = StartCoroutine(Bot());
}

// A round lasts one frame plus the level's pause, longer after the far side. Death or the end of
// the game finishes the coroutine, so later decisions need a new one.
engine::Routine CrossyRoad_Blue::Bot() {
    for (;;) {
        if (IsGameOver || IsDead) co_return;
        // Blue travels down the screen and 0.72 is one row: from 3.24 it looks at 2.52, which is
        // Lane_6.
        CheckLane(transform()->Position().y - 0.72f);
        co_await engine::NextFrame();
        const float pause = BotLevelDict[framework::GameConfig::BotLevel()];
        const int lane = static_cast<int>(Lane);
        if (Lane == CrossyRoad_LaneEnum::None) {
            // The next row is past the lanes: the far side.
            BotMove(-1);
            CurrentLane = 0;
            co_await engine::Wait(0.7f);
        } else if (lane == 2 || lane == 5) {
            if (IsCheckRiver(lane)) {
                BotMove(-1);
                // Lane 0 makes IsCheckCurrentRoad answer false, so the bot never hops back off a
                // river.
                CurrentLane = 0;
            }
        } else if (IsCheckNextRoad(lane)) {
            BotMove(-1);
            CurrentLane = lane;
        } else if (IsCheckCurrentRoad(CurrentLane)) {
            // Reached only when the row ahead offers no opening, so going forward wins over
            // retreat. CurrentLane keeps its value after the hop back.
            BotMove(1);
        }
        co_await engine::Wait(pause);
    }
}

}  // namespace games
