/*
 * Runs the tournament's popups on top of state kept in GameManager. Popups do not open one
 * another: each raises a hub event, and TournamentFeature answers by activating the right object,
 * whose OnEnable fills it from the manager. A run goes from the start popup, through the bot level
 * when playing the bot, to a draw and then to the play popup, which loads the first game of the
 * list. Every finished game loads home again, where TournamentFeature::Start chooses between the
 * next game and the result. IsOnTournament is false until the first game is played, and false
 * again after the result or a quit.
 */
#include "shell/tournament.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "framework/internet_checker.h"
#include "framework/sound_manager.h"

namespace shell {

using framework::CustomEventManager;
using framework::GameConfig;
using framework::GameManager;
using framework::Hub;
using framework::SideEnum;

namespace {
// Hides the object the component sits on, so this suits popups that are their own root;
// TournamentQuitInGame hides its SelfPopup instead.
void Hide(engine::Component* c) {
    c->gameObject()->SetActive(false);
}
// A button left unset in the scene is skipped. The owner is registered with the handler because
// the handlers capture it.
void Bind(engine::Button* b, engine::Component* owner, std::function<void()> fn) {
    if (b) b->OnClick.Add(owner, std::move(fn));
}
}  // namespace

// ---- progress -------------------------------------------------------------------------------

void TournamentProgressDisplay::ShowProgress() {
    GameManager* gm = GameManager::Instance();
    // Stands in when there is no manager: the loop then paints every dot white.
    const std::vector<SideEnum> none;
    const std::vector<SideEnum>& progress = gm ? gm->TournamentProgress() : none;
    for (size_t i = 0; i < ScoreProgressList.size(); ++i) {
        // Draws add no entry to the progress, so the dots close up: after red, draw, blue the
        // first two dots are red and blue and the rest stay white.
        engine::Image* dot = ScoreProgressList[i];
        if (!dot) continue;
        if (i >= progress.size())
            dot->SetColor(engine::Color::white());
        else
            dot->SetColor(progress[i] == SideEnum::Red ? RedColor : BlueColor);
    }
    if (RedScoreText) RedScoreText->SetText(std::to_string(gm ? gm->RedScore : 0));
    if (BlueScoreText) BlueScoreText->SetText(std::to_string(gm ? gm->BlueScore : 0));
}

// ---- home button ----------------------------------------------------------------------------

void TournamentButton::Start() {
    // The texts are written once, when the home scene starts. That is enough after a game, since
    // coming back loads the scene anew.
    GameManager* gm = GameManager::Instance();
    if (RedScore) RedScore->SetText(std::to_string(gm ? gm->RedScore : 0));
    if (BlueScore) BlueScore->SetText(std::to_string(gm ? gm->BlueScore : 0));
    Bind(SelfButton, this, [this] { OpenTournament(); });
}

void TournamentButton::OpenTournament() {
    framework::PlayButtonSound();
    if (auto* hub = Hub()) hub->OnShowTournamentStartPopup.Raise();
}

// ---- TournamentFeature -----------------------------------------------------------------------

void TournamentFeature::Start() {
    // Subscribed before a popup is opened below, so that its buttons find their events answered.
    if (auto* hub = Hub()) {
        subs_.Add(hub->OnShowTournamentStartPopup, this, &TournamentFeature::ShowStartPopup);
        subs_.Add(hub->OnShowTournamentGamePopup, this, &TournamentFeature::ShowPlayPopup);
        subs_.Add(hub->OnShowTournamentBotLevelPopup, this, &TournamentFeature::ShowBotLevelPopup);
        subs_.Add(hub->OnShowTournamentQuitPopup, this, &TournamentFeature::QuitTournamentPopup);
    }
    GameManager* gm = GameManager::Instance();
    // Also the way out after a quit or a restart: games may be left in the list, but without a
    // running tournament no popup opens.
    if (!gm || !gm->IsOnTournament) return;
    // With seven games drawn, six are left after the first, so the next one is offered; after the
    // seventh the list is empty and the result is due.
    if (!gm->TournamentGameList().empty()) {
        ShowPlayPopup();
    } else {
        Show(ResultPopup);
        // Cleared once the result is up, or each later visit to the home scene would show it
        // again.
        gm->IsOnTournament = false;
    }
}

// ---- start popup ------------------------------------------------------------------------------

void Tournament_StartPopup::Awake() {
    Bind(PVPButton, this, [this] { PlayTwoPlayers(); });
    Bind(PVEButton, this, [this] { PlayAgainstBot(); });
    Bind(BackButton, this, [this] { Back(); });
}

void Tournament_StartPopup::PlayTwoPlayers() {
    framework::PlayButtonSound();
    GameConfig::SetPVPMode(true);
    // The draw has to come before the event, because the play popup reads the front of the list as
    // it is enabled.
    if (GameManager* gm = GameManager::Instance()) gm->GenNewRandomTournamentGameList();
    if (auto* hub = Hub()) hub->OnShowTournamentGamePopup.Raise();
    Hide(this);
}

void Tournament_StartPopup::PlayAgainstBot() {
    framework::PlayButtonSound();
    GameConfig::SetPVPMode(false);
    // Nothing is drawn yet: the bot-level popup draws when its Play is pressed, so going back from
    // there leaves the old progress and scores alone.
    if (auto* hub = Hub()) hub->OnShowTournamentBotLevelPopup.Raise();
    Hide(this);
}

void Tournament_StartPopup::Back() {
    Hide(this);
}

// ---- bot-level popup --------------------------------------------------------------------------

void Tournament_BotLevelPopup::Start() {
    // Normal when it first starts; later openings keep the choice.
    SetHardMode(framework::BotLevel::Normal);
    Bind(PlayButton, this, [this] { PlayTournament(); });
    Bind(BackButton, this, [this] { BackToStart(); });
    BindLevelButtons();
}

void Tournament_BotLevelPopup::PlayTournament() {
    Hide(this);
    framework::PlayButtonSound();
    // The level is already chosen here; as in the two-player path, the draw precedes the event
    // that shows the first game.
    if (GameManager* gm = GameManager::Instance()) gm->GenNewRandomTournamentGameList();
    if (auto* hub = Hub()) hub->OnShowTournamentGamePopup.Raise();
}

void Tournament_BotLevelPopup::BackToStart() {
    Hide(this);
    framework::PlayButtonSound();
    if (auto* hub = Hub()) hub->OnShowTournamentStartPopup.Raise();
}

// ---- play popup ---------------------------------------------------------------------------------

void Tournament_PlayPopup::Awake() {
    Bind(PlayButton, this, [this] { Play(); });
    Bind(BackButton, this, [this] { Back(); });
}

void Tournament_PlayPopup::OnEnable() {
    // Each showing lifts the lock that Play sets, so a popup opened again can start a game.
    starting_ = false;
    ShowProgress();
    GameManager* gm = GameManager::Instance();
    bool hasGame = gm && !gm->TournamentGameList().empty();
    // A game list without two-player games draws an empty tournament: nothing to play.
    if (PlayButton) PlayButton->Interactable = hasGame;
    // Banner and texts are overwritten here too, so a game shown earlier does not stay visible. A
    // missing manager counts as an empty list.
    if (!hasGame) {
        if (GameBanner) GameBanner->SetSprite(nullptr);
        if (GameNameText) GameNameText->SetText("No two-player games yet");
        if (GameRuleText) GameRuleText->SetText("");
        return;
    }
    const framework::GameListItemData& next = gm->TournamentGameList().front();
    if (GameBanner) GameBanner->SetSprite(next.GameSplashSprite);
    if (GameNameText) GameNameText->SetText(next.GameName);
    if (GameRuleText) GameRuleText->SetText(next.GameRule);
}

void Tournament_PlayPopup::Play() {
    // One press plays one game: a second finger on Play in the same frame, or a press
    // while the game's scene loads, changes nothing.
    if (starting_) return;
    // Checked before anything changes: an offline press leaves the list and the lock as they were,
    // and Play works again once the connection is back. A missing checker counts as offline.
    framework::InternetChecker* net = framework::InternetChecker::Instance();
    if (!net || !net->IsOnline()) {
        if (auto* hub = Hub()) hub->OnShowNoInternetPopup.Raise();
        return;
    }
    GameManager* gm = GameManager::Instance();
    // Guards direct calls too, which the disabled button cannot stop.
    if (!gm || gm->TournamentGameList().empty()) return;
    // A copy, not a reference, because PlayTournamentGame takes this entry off the list.
    framework::GameListItemData next = gm->TournamentGameList().front();
    // Set only after every early return, otherwise a refused press would lock the popup until its
    // next showing.
    starting_ = true;
    if (PlayButton) PlayButton->Interactable = false;
    engine::SceneManager::LoadScene(next.SceneName);
    // The load completes at the end of the frame: the session is ready before the scene is.
    gm->IsBackingToHome = false;
    // The name loses its spaces: "Duel 1" becomes "Duel1".
    gm->CurrentGame = engine::RemoveSpaces(next.GameName);
    gm->StartMiniGameTime = engine::Time::RealtimeSinceStartup();
    gm->CurrentGameType = next.GameType;
    // Marks the tournament as running and removes the front entry, so it comes after everything
    // that describes the game. Calling it twice would skip a game.
    gm->PlayTournamentGame();
}

void Tournament_PlayPopup::Back() {
    GameManager* gm = GameManager::Instance();
    if (auto* hub = Hub()) {
        // A drawn list alone is not a running tournament: before the first game Back leads to the
        // start popup, after it to the quit question.
        if (gm && gm->IsOnTournament)
            hub->OnShowTournamentQuitPopup.Raise();
        else
            hub->OnShowTournamentStartPopup.Raise();
    }
    Hide(this);
}

// ---- quit popup (home) --------------------------------------------------------------------------

void Tournament_QuitPopup::Awake() {
    Bind(ResumeButton, this, [this] { Resume(); });
    Bind(QuitButton, this, [this] { Quit(); });
}

void Tournament_QuitPopup::Resume() {
    Hide(this);
    if (auto* hub = Hub()) hub->OnShowTournamentGamePopup.Raise();
}

// Clearing the flag is what ends it. The remaining games are not removed here;
// TournamentFeature::Start ignores them while the flag is false, and the next draw replaces them.
void Tournament_QuitPopup::Quit() {
    // The progress and scores stay (the home button shows them) until a new draw.
    if (GameManager* gm = GameManager::Instance()) gm->IsOnTournament = false;
    Hide(this);
}

// ---- result ------------------------------------------------------------------------------------

void TournamentResult::Awake() {
    Bind(NewTournamentButton, this, [this] { NewTournament(); });
    Bind(MainMenuButton, this, [this] { MainMenu(); });
}

void TournamentResult::OnEnable() {
    ShowProgress();
    GameManager* gm = GameManager::Instance();
    int red = gm ? gm->RedScore : 0, blue = gm ? gm->BlueScore : 0;
    // The side with more wins is named; equal wins (draws, a short tournament) are a draw.
    engine::SpritePtr look =
        red > blue ? BigRedSprite : (blue > red ? BigBlueSprite : BigDrawSprite);
    if (WinnerImage) WinnerImage->SetSprite(look);
    // Shows the higher score, or the shared one in a draw: 4 to 2 gives "4", 1 to 1 gives "1".
    if (WinnerScoreText) WinnerScoreText->SetText(std::to_string(red >= blue ? red : blue));
}

void TournamentResult::NewTournament() {
    if (auto* hub = Hub()) hub->OnShowTournamentStartPopup.Raise();
    Hide(this);
}

// Hiding is enough: the popup already lies on the home scene, and TournamentFeature has ended the
// tournament.
void TournamentResult::MainMenu() {
    Hide(this);
}

// ---- quit popup (game scenes)
// --------------------------------------------------------------------

void TournamentQuitInGame::Start() {
    Bind(ResumeButton, this, [this] { Resume(); });
    Bind(QuitButton, this, [this] { Quit(); });
    // The component sits apart from SelfPopup, so it can hear this event while the popup itself is
    // hidden.
    if (auto* hub = Hub())
        subs_.Add(hub->OnShowTutorialQuitInGame, this, &TournamentQuitInGame::ShowPopup);
}

void TournamentQuitInGame::ShowPopup() {
    // The exit button froze the game (time scale 0) before raising this.
    if (SelfPopup) SelfPopup->SetActive(true);
    // Called by hand because opening SelfPopup does not enable this component again.
    ShowProgress();
}

void TournamentQuitInGame::Resume() {
    engine::Time::SetTimeScale(1);
    if (SelfPopup) SelfPopup->SetActive(false);
}

void TournamentQuitInGame::Quit() {
    // The game in progress counts for nobody; loading home sets the time scale back to 1.
    if (GameManager* gm = GameManager::Instance()) gm->IsOnTournament = false;
    // The load completes only at the end of the frame; until then a second press could unfreeze
    // the game or ask for the load again.
    if (ResumeButton) ResumeButton->Interactable = false;
    if (QuitButton) QuitButton->Interactable = false;
    engine::SceneManager::LoadScene(GameConfig::HOME_SCENE);
}

}  // namespace shell
