/*
 * Turns the chickens' positions and the game's events into move orders for one lane. Events fill
 * the lists between frames; Update then measures distances, rebuilds the power sums from the
 * chickens in contact and raises OnChickenMove with the outcome. PowerRed and PowerBlue are shared
 * by the steps of a frame and outlive it, so each contact has to set its own side's sum before
 * chaining followers onto it. The last steps of a frame leave two flags that decide whether the
 * next tap may send. Sending is a round trip: a tap only raises a request, and a list grows when
 * the add event comes back.
 */
#include "games/fight/fightingbullet/lanes.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/fight/fightingbullet/spawners.h"

namespace games {

using engine::Vector3;

namespace {
// May be null, so callers test the result before they subscribe or raise.
FightingBullet_GameManager* Manager() {
    return FightingBullet_GameManager::Instance();
}
// Measures in all three axes, so a difference in z counts here, unlike in Touch2.
float Distance3(const FightingBullet_Chicken* a, const engine::Transform* b) {
    return Vector3::Distance(a->transform()->Position(), b->Position());
}
float Distance3(const FightingBullet_Chicken* a, const FightingBullet_Chicken* b) {
    return Distance3(a, b->transform());
}
// Chickens of one side touch in the screen plane.
bool Touch2(const FightingBullet_Chicken* a, const FightingBullet_Chicken* b) {
    const Vector3 p = a->transform()->Position(), q = b->transform()->Position();
    return engine::Vector2::Distance({p.x, p.y}, {q.x, q.y}) < FightingBuller_StadiumLine::kTouch;
}
// A chicken that is not in the list is ignored. This matters because the remove events carry no
// lane number and reach every lane, while only one holds the chicken. Erasing keeps the others in
// order, so the next oldest becomes the front.
void Erase(std::vector<FightingBullet_Chicken*>& list, FightingBullet_Chicken* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) list.erase(it);
}
}  // namespace

// The hub and the manager are each optional: without the hub no match ever starts in this lane,
// and without the manager the lane gets none of the game's events.
void FightingBuller_StadiumLine::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &FightingBuller_StadiumLine::OnNewGame);
    auto* gm = Manager();
    if (!gm) return;
    subs_.Add(gm->OnEndGame, this, &FightingBuller_StadiumLine::OnEndGame);
    subs_.Add(gm->OnClickSpawnForBot, this, &FightingBuller_StadiumLine::OnClickSpawnForBot);
    subs_.Add(gm->OnAddRedChickenToList, this, &FightingBuller_StadiumLine::OnAddRedChickenToList);
    subs_.Add(gm->OnAddBlueChickenToList, this,
              &FightingBuller_StadiumLine::OnAddBlueChickenToList);
    subs_.Add(gm->OnRemoveRedChickenFormList, this,
              &FightingBuller_StadiumLine::OnRemoveRedChickenFormList);
    subs_.Add(gm->OnRemoveBlueChickenFormList, this,
              &FightingBuller_StadiumLine::OnRemoveBlueChickenFormList);
    subs_.Add(gm->OnRemoveWhiteChickenFormList, this,
              &FightingBuller_StadiumLine::OnRemoveWhiteChickenFormList);
    subs_.Add(gm->OnResetPower, this, &FightingBuller_StadiumLine::OnResetPower);
    subs_.Add(gm->OnTurnOnImageFutureSpawnChickenRed, this,
              &FightingBuller_StadiumLine::OnTurnOnImageFutureSpawnChickenRed);
    subs_.Add(gm->OnTurnOnImageFutureSpawnChickenBlue, this,
              &FightingBuller_StadiumLine::OnTurnOnImageFutureSpawnChickenBlue);
    subs_.Add(gm->OnTurnOffImageFutureSpawnChickenRed, this,
              &FightingBuller_StadiumLine::OnTurnOffImageFutureSpawnChickenRed);
    subs_.Add(gm->OnTurnOffImageFutureSpawnChickenBlue, this,
              &FightingBuller_StadiumLine::OnTurnOffImageFutureSpawnChickenBlue);
    subs_.Add(gm->OnIsPawnObstacle, this, &FightingBuller_StadiumLine::OnIsPawnObstacle);
    // Room for a full lane, so sends in play allocate nothing.
    ListChickenLine1Red.reserve(kMaxPerSide + 1);
    ListChickenLine1Blue.reserve(kMaxPerSide + 1);
}

// Buttons are connected here and not in Start, so taps before the match do nothing.
void FightingBuller_StadiumLine::OnNewGame() {
    IsNewGame = true;
    if (ButtonRedLine)
        subs_.Add(ButtonRedLine->OnClick, this, &FightingBuller_StadiumLine::OnClickRedLine);
    // Outside PVP the blue button stays unconnected; blue then sends only through
    // OnClickSpawnForBot.
    if (ButtonBlueLine && framework::GameConfig::IsPVPMode())
        subs_.Add(ButtonBlueLine->OnClick, this, &FightingBuller_StadiumLine::OnClickBlueLine);
}

// Seven reds in the list still allow a send and eight refuse it. The flag was computed by the last
// Update, so it describes the spawn point as of that frame.
void FightingBuller_StadiumLine::OnClickRedLine() {
    if (static_cast<int>(ListChickenLine1Red.size()) > kMaxPerSide - 1 || !IsSpawnChickenRed)
        return;
    if (auto* gm = Manager())
        gm->OnSpawnChickenRed.Raise(PositionSpawnRed, DestinationRed, InitRedPos, this);
}

void FightingBuller_StadiumLine::OnClickBlueLine() {
    if (static_cast<int>(ListChickenLine1Blue.size()) > kMaxPerSide - 1 || !IsSpawnChickenBlue)
        return;
    if (auto* gm = Manager())
        gm->OnSpawnChickenBlue.Raise(PositionSpawnBlue, DestinationBlue, InitBluePos, this);
}

// Every lane hears the bot's request and only the named one acts. Going through the blue tap
// handler holds the bot to the same limit and free spawn point as a player.
void FightingBuller_StadiumLine::OnClickSpawnForBot(int index) {
    if (index == IndexLine) OnClickBlueLine();
}

void FightingBuller_StadiumLine::OnAddRedChickenToList(FightingBullet_Chicken* redChicken,
                                                       int indexLine) {
    // Appending keeps the sending order that the rest of the code relies on: index 0 is the front
    // that meets the enemy, back() the newest, nearest its spawn point.
    if (indexLine == IndexLine) ListChickenLine1Red.push_back(redChicken);
}

void FightingBuller_StadiumLine::OnAddBlueChickenToList(FightingBullet_Chicken* blueChicken,
                                                        int indexLine) {
    if (indexLine == IndexLine) ListChickenLine1Blue.push_back(blueChicken);
}

// A chicken leaving any lane takes its power off its side's sum in every lane; the
// reset after it keeps the sums from staying below 0.
void FightingBuller_StadiumLine::OnRemoveRedChickenFormList(FightingBullet_Chicken* redChicken) {
    Erase(ListChickenLine1Red, redChicken);
    PowerRed -= redChicken->Power;
}

void FightingBuller_StadiumLine::OnRemoveBlueChickenFormList(FightingBullet_Chicken* blueChicken) {
    Erase(ListChickenLine1Blue, blueChicken);
    PowerBlue -= blueChicken->Power;
}

void FightingBuller_StadiumLine::OnRemoveWhiteChickenFormList(
    FightingBullet_Chicken* whiteChicken) {
    Erase(ListWhiteChickenInLine, whiteChicken);
}

// With a sum of 10 in this lane, a chicken of power 20 leaving another lane gives -10, which
// becomes 0 here. A sum that is still positive stays until the next contact overwrites it.
void FightingBuller_StadiumLine::OnResetPower() {
    PowerRed = std::max(PowerRed, 0);
    PowerBlue = std::max(PowerBlue, 0);
}

void FightingBuller_StadiumLine::OnTurnOnImageFutureSpawnChickenRed(engine::SpritePtr image,
                                                                    bool isTurnOn, int indexLine) {
    if (indexLine != IndexLine || !ImageFutureSpawnRed) return;
    ImageFutureSpawnRed->gameObject()->SetActive(isTurnOn);
    ImageFutureSpawnRed->SetSprite(std::move(image));
}

void FightingBuller_StadiumLine::OnTurnOnImageFutureSpawnChickenBlue(engine::SpritePtr image,
                                                                     bool isTurnOn, int indexLine) {
    if (indexLine != IndexLine || !ImageFutureSpawnBlue) return;
    ImageFutureSpawnBlue->gameObject()->SetActive(isTurnOn);
    ImageFutureSpawnBlue->SetSprite(std::move(image));
}

// Takes no lane number, so one raise hides the red image in every lane.
void FightingBuller_StadiumLine::OnTurnOffImageFutureSpawnChickenRed() {
    if (ImageFutureSpawnRed) ImageFutureSpawnRed->gameObject()->SetActive(false);
}

void FightingBuller_StadiumLine::OnTurnOffImageFutureSpawnChickenBlue() {
    if (ImageFutureSpawnBlue) ImageFutureSpawnBlue->gameObject()->SetActive(false);
}

// Restarts the wait for a pickup in every lane. The flag starts out true, so the first wait needs
// no event.
void FightingBuller_StadiumLine::OnIsPawnObstacle() {
    IsSpawnObstacle = true;
    TimeSpawn = 0;
}

// ---- the frame -------------------------------------------------------------------------

void FightingBuller_StadiumLine::Update() {
    // Outside a match nothing below runs: no pushing, no pickup time, and the spawn flags keep
    // their last values.
    if (!IsNewGame) return;
    CheckDistanceFist2ChickenInLine();
    SpawnObstacle();
    CheckWhiteChicken();
    CheckSpawnBlue();
    CheckSpawnRed();
}

// Red walks up and blue down, so the heavier side's own direction wins: 30 red against 20 blue
// gives MoveUp. Equal sums stop both.
ChickenMoveEnum FightingBuller_StadiumLine::Verdict() const {
    if (PowerRed < PowerBlue) return ChickenMoveEnum::MoveDown;
    if (PowerBlue < PowerRed) return ChickenMoveEnum::MoveUp;
    return ChickenMoveEnum::DontMove;
}

void FightingBuller_StadiumLine::SetMove(ChickenMoveEnum m, FightingBullet_Chicken* chicken) {
    if (auto* gm = Manager()) gm->OnChickenMove.Raise(m, chicken);
}

void FightingBuller_StadiumLine::PushFx(FightingBullet_Chicken* chicken) {
    chicken->TurnPushFxChicken(chicken, true);
}

void FightingBuller_StadiumLine::CheckDistanceFist2ChickenInLine() {
    if (ListChickenLine1Red.empty() || ListChickenLine1Blue.empty()) return;
    FightingBullet_Chicken* red = ListChickenLine1Red[0];
    FightingBullet_Chicken* blue = ListChickenLine1Blue[0];
    if (Distance3(red, blue) >= kTouch) return;
    // Both sums start again from the fronts alone. Chain adds to them, so without this they would
    // grow every frame, and both must be set before the first chain because its verdict compares
    // the two.
    PowerBlue = blue->Power;
    PowerRed = red->Power;
    PushFx(blue);
    PushFx(red);
    CheckDistanceRedChickenInLine();
    CheckDistanceBlueChickenInLine();
    // Sends and removals during the chains go through events, so the fronts are read again.
    red = ListChickenLine1Red.empty() ? nullptr : ListChickenLine1Red[0];
    blue = ListChickenLine1Blue.empty() ? nullptr : ListChickenLine1Blue[0];
    // Only the losing front needs turning here; a winning side with touching followers has already
    // had its orders from the chains.
    if (PowerRed < PowerBlue) {
        if (red) SetMove(ChickenMoveEnum::MoveDown, red);
    } else if (PowerBlue < PowerRed) {
        if (blue) SetMove(ChickenMoveEnum::MoveUp, blue);
    } else {
        if (blue) SetMove(ChickenMoveEnum::DontMove, blue);
        if (red) SetMove(ChickenMoveEnum::DontMove, red);
    }
    ActiveRatioPower();
}

// Every touching pair in list order counts, not only those joined to the front: it adds
// the follower's power, shows both pushing and sets the verdict on the pair and on the
// side's two front chickens; then the other side's touching pairs follow the verdict.
void FightingBuller_StadiumLine::Chain(std::vector<FightingBullet_Chicken*>& own, int& ownPower,
                                       std::vector<FightingBullet_Chicken*>& other) {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list. The size is
    // read again each round, since the events raised inside may change the list.
    for (size_t i = 0; i + 1 < own.size(); ++i) {
        if (!Touch2(own[i], own[i + 1])) continue;
        ownPower += own[i + 1]->Power;
        PushFx(own[i]);
        PushFx(own[i + 1]);
        SetOnPair(own, i);
        // The other side must be told again as the sum grows. Three red tens against a twenty and
        // a ten: red's chain ends at 30 to 20, MoveUp; blue's chain then adds 10, and at 30 to 30
        // this call changes the reds to DontMove.
        Follow(other);
    }
}

// Adds no power: the list's own Chain does that, and adding here would count followers twice.
void FightingBuller_StadiumLine::Follow(std::vector<FightingBullet_Chicken*>& list) {
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (Touch2(list[i], list[i + 1])) SetOnPair(list, i);
}

// Needs i + 1 to be a valid index, which also guarantees that entries 0 and 1 exist. The verdict
// is taken once so that all four orders agree; for i = 0 the pair is the two fronts, which simply
// get the same order twice.
void FightingBuller_StadiumLine::SetOnPair(std::vector<FightingBullet_Chicken*>& list, size_t i) {
    const ChickenMoveEnum m = Verdict();
    SetMove(m, list[i + 1]);
    SetMove(m, list[i]);
    SetMove(m, list[1]);
    SetMove(m, list[0]);
}

void FightingBuller_StadiumLine::CheckDistanceRedChickenInLine() {
    Chain(ListChickenLine1Red, PowerRed, ListChickenLine1Blue);
}

void FightingBuller_StadiumLine::CheckDistanceBlueChickenInLine() {
    Chain(ListChickenLine1Blue, PowerBlue, ListChickenLine1Red);
}

void FightingBuller_StadiumLine::ActiveRatioPower() {
    // With fewer than three reds the display is left as it was, even on equal powers.
    if (ListChickenLine1Red.size() < 3 || !RatioPower) return;
    if (PowerRed != PowerBlue) {
        RatioPower->SetActive(false);
        return;
    }
    RatioPower->SetActive(true);
    const Vector3 at = ListChickenLine1Red[0]->transform()->Position();
    const Vector3 was = RatioPower->transform()->Position();
    // Follows the front red in x and y but keeps its own z, and so its depth in the scene.
    RatioPower->transform()->SetPosition({at.x, at.y, was.z});
    if (PowerRedText) PowerRedText->SetText(engine::Format("{0}", PowerRed));
    if (PowerBlueText) PowerBlueText->SetText(engine::Format("{0}", PowerBlue));
}

void FightingBuller_StadiumLine::SpawnObstacle() {
    if (!IsSpawnObstacle) return;
    // Time also runs while chickens are in the lane. If 20 seconds pass during a fight, the draws
    // begin in the first frame the lane is empty.
    TimeSpawn += engine::Time::DeltaTime();
    if (TimeSpawn < kCornAfter || !ListChickenLine1Red.empty() || !ListChickenLine1Blue.empty())
        return;
    // A lane numbered 1 to 9 passes after nine frames on average.
    if (engine::Random::Range(1, 10) != IndexLine) return;
    // Values 0 to 4 out of 0 to 9 place a corn, so a lane that wins its draw gets one half the
    // time.
    if (engine::Random::Range(0, 10) <= 4)
        FightingBullet_PlaceCorn(Corn, transform(), PositionSpawn, this);
    // Cleared whether or not a corn was placed; the lane then waits for the next OnIsPawnObstacle.
    IsSpawnObstacle = false;
}

void FightingBuller_StadiumLine::CheckWhiteChicken() {
    if (ListWhiteChickenInLine.empty()) return;
    // Only the first neutral chicken is handled; another gets its turn when this one leaves the
    // list.
    FightingBullet_Chicken* w = ListWhiteChickenInLine[0];
    if (!ListChickenLine1Blue.empty() && Distance3(ListChickenLine1Blue[0], w) < kTouchWhiteBlue) {
        FightingBullet_Chicken* blue = ListChickenLine1Blue[0];
        // Only blue's sum is rebuilt here. PowerRed is read as the last contact, removal or reset
        // left it.
        PowerBlue = blue->Power;
        SetMove(ChickenMoveEnum::MoveDown, w);
        PushFx(blue);
        CheckDistanceBlueChickenInLine();
        if (PowerRed < PowerBlue) {
            SetMove(ChickenMoveEnum::MoveDown, w);
            w->transform()->SetLocalEulerAngles({0, 0, 180});
        } else if (PowerBlue < PowerRed) {
            if (!ListChickenLine1Blue.empty())
                SetMove(ChickenMoveEnum::MoveUp, ListChickenLine1Blue[0]);
        } else {
            SetMove(ChickenMoveEnum::DontMove, w);
            if (!ListChickenLine1Blue.empty())
                SetMove(ChickenMoveEnum::DontMove, ListChickenLine1Blue[0]);
        }
    }
    // Runs after the blue check, so when both sides touch the neutral chicken in one frame, this
    // block compares two fresh sums and its order is the last one given.
    if (!ListChickenLine1Red.empty() && Distance3(ListChickenLine1Red[0], w) < kTouch) {
        FightingBullet_Chicken* red = ListChickenLine1Red[0];
        PowerRed = red->Power;
        SetMove(ChickenMoveEnum::MoveUp, w);
        PushFx(red);
        CheckDistanceRedChickenInLine();
        if (PowerBlue < PowerRed) {
            SetMove(ChickenMoveEnum::MoveUp, w);
            // Upright for going up; the blue case above turns it half round for going down.
            w->transform()->SetLocalEulerAngles({0, 0, 0});
        } else if (PowerRed < PowerBlue) {
            if (!ListChickenLine1Red.empty())
                SetMove(ChickenMoveEnum::MoveDown, ListChickenLine1Red[0]);
        } else {
            SetMove(ChickenMoveEnum::DontMove, w);
            if (!ListChickenLine1Red.empty())
                SetMove(ChickenMoveEnum::DontMove, ListChickenLine1Red[0]);
        }
    }
}

// The newest blue is the one closest to the spawn point, so it alone is measured. With no blue in
// the lane, the front red may have come far enough to block it. A distance of 0.4 blocks, exactly
// 0.5 does not.
void FightingBuller_StadiumLine::CheckSpawnBlue() {
    if (!PositionSpawnBlue) return;
    bool blocked;
    if (!ListChickenLine1Blue.empty())
        blocked = Distance3(ListChickenLine1Blue.back(), PositionSpawnBlue) < kSpawnClear;
    else
        blocked = !ListChickenLine1Red.empty() &&
                  Distance3(ListChickenLine1Red[0], PositionSpawnBlue) < kSpawnClear;
    IsSpawnChickenBlue = !blocked;
}

void FightingBuller_StadiumLine::CheckSpawnRed() {
    // Without a spawn point the flag keeps its value, which starts as true.
    if (!PositionSpawnRed) return;
    bool blocked;
    if (!ListChickenLine1Red.empty())
        blocked = Distance3(ListChickenLine1Red.back(), PositionSpawnRed) < kSpawnClear;
    else
        blocked = !ListChickenLine1Blue.empty() &&
                  Distance3(ListChickenLine1Blue[0], PositionSpawnRed) < kSpawnClear;
    IsSpawnChickenRed = !blocked;
}

}  // namespace games
