/*
 * Keeps the bag game's progress in engine::Settings and announces its round through events. Every
 * key ends in the theme's name, so each theme has its own coins, pieces and new-player flags.
 * Coins, counts and flags are read from the store on each call, while NewCollections is a copy in
 * memory that StartRoutine loads and that is saved after each change made here. A style's first
 * piece enters that queue through OnCollectNewSpecial and leaves it through
 * GetNewCollectionToShow.
 */
#include "games/solo/blindbag/controller.h"

#include "engine/log.h"
#include "engine/settings.h"
#include "framework/sound_manager.h"

namespace games {

using Config = BlindBag_GameConfig;

engine::Routine BlindBag_GameController::StartRoutine() {
    if (auto* sound = framework::SoundManager::Instance()) sound->SwitchToChillBGM();
    IsTimeToSpecialSpawnMark = false;
    IsReadyToStart = false;
    // A player who is still new is dealt the script from its first bag on every visit.
    NewUserScriptIndex = 0;
    LoadNewCollections();
    // BlindBag_Event drops a raise nobody listens to, so the wait gives components that subscribe
    // in their own Start the chance to hear the two events below.
    co_await engine::NextFrame();
    OnUpdateNotiAndCurrency.Raise();
    OnOpenWishingPopup.Raise();
}

void BlindBag_GameController::StartGame() {
    // The flag changes before the event, here and in EndGame, so handlers already see the new
    // state.
    IsOnGame = true;
    OnStartGame.Raise();
}

void BlindBag_GameController::EndGame() {
    IsOnGame = false;
    OnEndGame.Raise();
}

BlindBag_Theme BlindBag_GameController::Theme() const {
    auto* cat = BlindBag_StyleCollections::Instance();
    return cat ? cat->Theme : BlindBag_Theme::Zodiac;
}

BlindBag_CollectionData BlindBag_GameController::LoadCollection() {
    const std::string key = Key(Config::KEY_COLLECTION);
    const std::string text = engine::Settings::GetString(key, "");
    auto data = ParseCollectionData(text);
    if (data) return *data;
    // Damaged progress never stops the game: it reads as nothing collected, and the next
    // piece collected writes a sound record over it. The record is read often (every
    // cell of the book), so one damaged text is reported once.
    if (text != reportedBadCollection_) {
        reportedBadCollection_ = text;
        engine::Debug::LogWarning("BlindBag: the stored collection under " + key +
                                  " could not be read; it counts as empty");
    }
    return {};
}

int BlindBag_GameController::GetCollectionCount(BlindBag_ToyStyle style) {
    BlindBag_CollectionData data = LoadCollection();
    auto it = data.Collections.find(style);
    return it == data.Collections.end() ? 0 : it->second;
}

void BlindBag_GameController::OnCollectNewSpecial(BlindBag_ToyStyle style) {
    BlindBag_CollectionData data = LoadCollection();
    int old = 0;
    auto it = data.Collections.find(style);
    // A stored 0 is treated like a missing entry: either way this is the first piece and the style
    // is queued to be shown. With 2 stored the count becomes 3 and nothing is queued.
    if (it == data.Collections.end() || it->second == 0)
        AddNewCollection(style);
    else
        old = it->second;
    data.Collections[style] = old + 1;
    engine::Settings::SetString(Key(Config::KEY_COLLECTION), WriteCollectionData(data));
}

void BlindBag_GameController::AddNewCollection(BlindBag_ToyStyle style) {
    NewCollections.push_back(style);
    SaveNewCollections();
}

void BlindBag_GameController::SaveNewCollections() {
    engine::Settings::SetString(Key(Config::KEY_COLLECTION_NEW), WriteStyleList(NewCollections));
}

void BlindBag_GameController::LoadNewCollections() {
    const std::string key = Key(Config::KEY_COLLECTION_NEW);
    auto list = ParseStyleList(engine::Settings::GetString(key, ""));
    // A key never written reads as "" and parses to an empty list, so a first visit takes this
    // branch and logs nothing.
    if (list) {
        NewCollections = std::move(*list);
        return;
    }
    engine::Debug::LogWarning("BlindBag: the stored list of new collections under " + key +
                              " could not be read; it counts as empty");
    NewCollections.clear();
}

BlindBag_ToyStyle BlindBag_GameController::GetNewCollectionToShow() {
    if (NewCollections.empty()) return BlindBag_ToyStyle::None;
    BlindBag_ToyStyle first = NewCollections.front();
    NewCollections.erase(NewCollections.begin());
    // Saved before the style is handed out, so a style taken from the queue does not come back on
    // the next visit.
    SaveNewCollections();
    return first;
}

int BlindBag_GameController::GetMoneyCount() {
    return engine::Settings::GetInt(Key(Config::KEY_MONEY), 0);
}

void BlindBag_GameController::AddMoney(int count) {
    engine::Settings::SetInt(Key(Config::KEY_MONEY), GetMoneyCount() + count);
}

bool BlindBag_GameController::OnBuyCollection(int cost) {
    const int money = GetMoneyCount();
    // Having exactly the cost is enough: 386 coins pay for 386 and leave 0. On a refusal nothing
    // is written.
    if (money < cost) return false;
    engine::Settings::SetInt(Key(Config::KEY_MONEY), money - cost);
    return true;
}

std::string BlindBag_GameController::GetMoneyString() {
    return ShortCount(GetMoneyCount());
}

bool BlindBag_GameController::IsNewUser() {
    // The flag is stored inverted: 0, also the default for a missing key, means new, and
    // SetToOldUser writes 1. The get-collection flag below works the same way under its own key,
    // so the two change independently.
    return engine::Settings::GetInt(Key(Config::KEY_NEW_USER), 0) == 0;
}
void BlindBag_GameController::SetToOldUser() {
    engine::Settings::SetInt(Key(Config::KEY_NEW_USER), 1);
}
bool BlindBag_GameController::IsNewUserotGetCollection() {
    return engine::Settings::GetInt(Key(Config::KEY_NEW_USER_GET_COLLECTION), 0) == 0;
}
void BlindBag_GameController::SetNewUserGotCollection() {
    engine::Settings::SetInt(Key(Config::KEY_NEW_USER_GET_COLLECTION), 1);
}

BlindBag_ToyStyle BlindBag_GameController::GetNextScriptStyle() {
    const auto& script = Config::ScriptWhenNewUser();
    // Past the last entry the index stays put and each further call gives None, until StartRoutine
    // sets it back to 0.
    if (NewUserScriptIndex >= static_cast<int>(script.size())) return BlindBag_ToyStyle::None;
    BlindBag_ToyStyle s = script[NewUserScriptIndex++];
    engine::Debug::Log(StyleName(s));
    return s;
}

}  // namespace games
