/*
 * Carries obstacle positions from a level file to placed objects and on to the navigation mesh.
 * The file's text is parsed into a record and checked as a whole before it replaces the current
 * position lists, so a refused file leaves them intact. Laying out takes an obstacle from the pool
 * for each position, then raises OnBake, which starts the mesh rebuild. The first level is read at
 * start but placed at the countdown; each later turn clears, advances, reads and places in one go.
 * The game manager holds the level number and both OnNewTurn and OnBake.
 */
#include "games/fight/mummyattack/arena.h"

#include <cmath>

#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/save_and_load_data.h"
#include "games/fight/mummyattack/game_manager.h"

namespace games {

using engine::Vector2;

namespace {

constexpr float kFarthest = 100;  // world units: no obstacle of a level lies beyond
constexpr size_t kMostObstacles = 100;

// Appends to `out` as it goes, so after a refusal `out` may hold the entries before the bad one;
// the caller drops the whole record then.
bool ReadList(const engine::Json& level, const char* key, std::vector<float>& out,
              std::string& error) {
    auto it = level.find(key);
    if (it == level.end()) return true;
    if (!it->is_array()) {
        error = engine::Format("\"{0}\" is not a list", key);
        return false;
    }
    if (it->size() > kMostObstacles) {
        error = engine::Format("\"{0}\" holds more than {1} entries", key, kMostObstacles);
        return false;
    }
    for (const engine::Json& v : *it) {
        if (!v.is_number()) {
            error = engine::Format("\"{0}\" holds something else than a number", key);
            return false;
        }
        const double d = v.get<double>();
        // Tested as a double, before the cast: 1e300 has no float value to convert to. Written as
        // a negated <= so that NaN is refused as well; exactly 100 or -100 passes.
        if (!(std::fabs(d) <= kFarthest)) {
            error = engine::Format("\"{0}\" holds {1}, beyond {2} world units", key, d, kFarthest);
            return false;
        }
        out.push_back(static_cast<float>(d));
    }
    return true;
}

}  // namespace

std::optional<MummyAttackSpawnLevel> ParseMummyAttackSpawnLevel(std::string_view text,
                                                                std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<MummyAttackSpawnLevel> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::optional<engine::Json> json = engine::JsonUtil::TryParse(text, &why);
    if (!json) return fail("not JSON: " + why);
    if (!json->is_object()) return fail("not a JSON object");
    MummyAttackSpawnLevel level;
    if (!ReadList(*json, "PositionXJsonList", level.PositionXJsonList, why) ||
        !ReadList(*json, "PositionYJsonList", level.PositionYJsonList, why))
        return fail(why);
    // The lists are paired by index, so 2 x and 1 y are refused. Two empty or absent lists pass
    // here as 0 and 0; LoadData turns those away.
    if (level.PositionXJsonList.size() != level.PositionYJsonList.size())
        return fail(engine::Format("{0} x values and {1} y values", level.PositionXJsonList.size(),
                                   level.PositionYJsonList.size()));
    return level;
}

// ---- MummyAttack_Obstacles -------------------------------------------------------------

void MummyAttack_Obstacles::SetRandomImage() {
    // Range leaves out its upper bound: 0 to 4 give a tomb, 5 to 9 a box.
    const bool tomb = engine::Random::Range(0, 10) < 5;
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(tomb ? TombImage : BoxImage);
}

// ---- MummyAttack_SpawnLevel ------------------------------------------------------------

std::string MummyAttack_SpawnLevel::LevelPath(int level) {
    return "MummyAttackLevels/Level_" + std::to_string(level);
}

void MummyAttack_SpawnLevel::Start() {
    auto* gm = MummyAttack_GameManager::Instance();
    if (gm) LoadData(gm->Level);
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &MummyAttack_SpawnLevel::SpawnBox);
    if (gm) subs_.Add(gm->OnNewTurn, this, &MummyAttack_SpawnLevel::OnNewTurn);
}

bool MummyAttack_SpawnLevel::LoadData(int level) {
    const std::string path = LevelPath(level);
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(path);
    // A missing file has had its line from the reader.
    if (text.empty() && !engine::Resources::Exists(path)) return false;
    auto keep = [&](const std::string& why) {
        engine::Debug::LogWarning(
            engine::Format("MummyAttack: {0} {1}; the obstacles stay as they were", path, why));
        return false;
    };
    if (text.empty()) return keep("is empty");
    std::string error;
    std::optional<MummyAttackSpawnLevel> record = ParseMummyAttackSpawnLevel(text, &error);
    if (!record) return keep("is not a level file (" + error + ")");
    if (record->PositionXJsonList.empty()) return keep("holds no obstacle");
    // Replaced together and only after the last check, which keeps both lists equally long.
    PositionXList = std::move(record->PositionXJsonList);
    PositionYList = std::move(record->PositionYJsonList);
    return true;
}

// Adds to ListBox without clearing it, so boxes of an earlier layout must be despawned first, as
// OnNewTurn does.
void MummyAttack_SpawnLevel::SpawnBox() {
    for (size_t i = 0; i < PositionXList.size() && i < PositionYList.size(); ++i) {
        auto* box = framework::PoolingSystem::Spawn<MummyAttack_Obstacles>(BoxPrefab);
        if (!box) {
            engine::Debug::LogError(
                "MummyAttack: the obstacle template has no MummyAttack_Obstacles");
            break;
        }
        engine::Transform* t = box->transform();
        t->SetLocalScale({0.8f, 0.8f, 0});
        t->SetPosition({PositionXList[i], PositionYList[i], 0});
        box->SetRandomImage();
        ListBox.push_back(box->gameObject());
    }
    // Raised after the last box so that the rebuild sees the full layout, and also when no box was
    // placed, so a bare arena still gets its mesh.
    if (auto* gm = MummyAttack_GameManager::Instance()) gm->OnBake.Raise();
}

bool MummyAttack_SpawnLevel::GetRandomPositionBox(Vector2& position) const {
    if (ListBox.empty()) return false;
    const int i = engine::Random::Range(0, static_cast<int>(ListBox.size()));
    position = Vector2(ListBox[static_cast<size_t>(i)]->transform()->Position());
    return true;
}

void MummyAttack_SpawnLevel::OnNewTurn() {
    for (engine::GameObject* box : ListBox) framework::PoolingSystem::Despawn(box);
    ListBox.clear();
    auto* gm = MummyAttack_GameManager::Instance();
    if (!gm) return;
    // 5 gives 6; 6 would give 7 and wraps to 1.
    gm->Level = gm->Level + 1 >= 7 ? 1 : gm->Level + 1;
    // The result is not needed: after a refused file SpawnBox lays out the old positions again,
    // while Level has still moved on, so the next turn tries the following file.
    LoadData(gm->Level);
    SpawnBox();
}

// ---- MummyAttack_AutoBake --------------------------------------------------------------

void MummyAttack_AutoBake::Start() {
    if (auto* gm = MummyAttack_GameManager::Instance())
        subs_.Add(gm->OnBake, this, &MummyAttack_AutoBake::OnBake);
}

void MummyAttack_AutoBake::OnBake() {
    StartCoroutine(Bake());
}

engine::Routine MummyAttack_AutoBake::Bake() {
    if (!Surface2D) co_return;
    if (Surface2D->GeometryFromColliders) co_await engine::WaitForFixedUpdate();
    // Checked again because the pointer may have been cleared during the wait.
    if (Surface2D) Surface2D->BuildNavMesh();
}

}  // namespace games
