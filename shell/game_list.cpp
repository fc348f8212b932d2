/*
 * Holds the table of home games and turns it, and the numbered satisfying levels, into the
 * GameListItemData entries that the managers are built with. MakeGameList keeps the table's order
 * but checks each scene name against the catalogue, so it must run after the scenes are
 * registered. MakeSatisgameList makes its entries from a counter and does no such check. Both
 * lists get their pictures from GameSplashFor, which takes the sprite name from CardSpriteName and
 * picks a colour by the kind of game. Each call builds a fresh list; the table itself is kept
 * between calls.
 */
#include "shell/game_list.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "framework/palette.h"

namespace shell {

using framework::GameType;

// The table is built on the first call and lives until the program exits, so the returned
// reference can be kept. Each line fills GameListLine by position: name, scene, kind, rule. The
// first two are both strings, so swapping them compiles, and the game can then drop out at the
// catalogue check. IsPremiumGame comes last and is left out throughout, which leaves it false. The
// name is more than a label: the stored favourite and played marks and the card picture are looked
// up by it, so renaming a game loses all three unless they are moved along.
const std::vector<GameListLine>& GameListLines() {
    // One line per game, in the order of the home list:
    //   {"Game Name", "SceneName", GameType::TwoPlayer, "How to play, in one or two lines."},
    static const std::vector<GameListLine> lines = {
        {"Ping Pong", "PingPong", GameType::TwoPlayer,
         "Slide your paddle into the ball after it bounces on your side. First to 7 wins."},
        {"Volleyball", "Volleyball", GameType::TwoPlayer,
         "Your players move by themselves: tap your half as the ball reaches your marked "
         "player to hit it across. First to 7 points wins."},
        {"Fishing Casino", "FishingCasino", GameType::TwoPlayer,
         "Tap your half to shoot your net: it catches fish on the way back. Your colour scores "
         "2, the other colour costs 1. First to 20 wins."},
        {"Bomb Man", "BombMan", GameType::TwoPlayer,
         "Walk the grid with your stick and drop bombs with your button. Blasts and monsters "
         "kill: the last bomber standing wins."},
        {"Ninja Fight", "NinjaFight", GameType::TwoPlayer,
         "Walk with your left stick and hold your right stick to throw shurikens along it. "
         "Ten hits and the other ninja is down."},
        {"Ship Battle", "ShipBattle", GameType::TwoPlayer,
         "Sail with your left stick and fire broadsides with your button; the sea wraps around "
         "at its edges. Five hits sink a ship."},
        {"Burning Scare Crow", "BurningScareCrow", GameType::TwoPlayer,
         "Swipe in your half to throw your torch at the other side's scarecrows. Torches that "
         "meet go out. Burn five to win."},
        {"Snowball Fight", "SnowballFight", GameType::TwoPlayer,
         "Touch your half to take your snowball and flick it at the other side's yetis. "
         "Snowballs that meet both burst. Ten hits win."},
        {"Duel", "Duel", GameType::TwoPlayer,
         "Press SWORD to strike and SHIELD to block: a stroke lands a moment after the press. "
         "Each stroke that lands takes a point; the side that falls from 20 to 0 loses."},
        {"Othello", "Othello", GameType::TwoPlayer,
         "Press a marked cell to place a piece: every line of the other colour it closes turns "
         "to yours. When neither side can move, more pieces wins."},
        {"King Chess", "KingChess", GameType::TwoPlayer,
         "Press a piece, then one of its plates to move it. No check: capture the other king "
         "to win."},
        {"Tic Tac Toe", "TicTacToe", GameType::TwoPlayer,
         "Take turns pressing an empty cell. Three in a row, a column or a diagonal wins; a "
         "full board starts a new round."},
        {"Kluster Magnetic", "KlusterMagnetic", GameType::TwoPlayer,
         "Take turns dragging a magnet onto the board. Magnets in its circle snap to it and go "
         "back to you. Place all of yours first to win."},
        {"Mummy Attack", "MummyAttack", GameType::TwoPlayer,
         "Drag on your half to walk; your soldier shoots the mummies by itself. A mummy's "
         "touch, or a bomb next to you, loses the match."},
        {"Whirlwind Battle", "WhirlwindBattle", GameType::TwoPlayer,
         "Run with your stick inside your spinning ring of axes. An axe or a fireball costs a "
         "heart; the last runner with hearts wins."},
        {"Fighting Bullet", "FightingBullet", GameType::TwoPlayer,
         "Tap a lane to send your next chicken. The stronger group pushes the other back; "
         "reach the far end to eat the other side's corn."},
        {"Crossy Road", "CrossyRoad", GameType::TwoPlayer,
         "Hop across the roads and rivers with your forward and back buttons. Cars send you "
         "back; on the rivers, land on a log. First to cross 3 times wins."},
        {"Paint Fight", "PaintFight", GameType::TwoPlayer,
         "Aim at the other half with your stick and throw paint with your button. Cover more "
         "of it than your rival in a minute, or all of it, to win."},
        {"Duel New", "DuelNew", GameType::TwoPlayer,
         "Walk with your stick and swing your sword with your button at the swordsman in front "
         "of you. Five hits win."},
        {"Yabusame", "Yabusame", GameType::TwoPlayer,
         "Your rider gallops and aims by itself: tap your button to shoot at the other rider. "
         "Five arrows that strike win."},
        {"Whack A Mole", "WhackAMole", GameType::TwoPlayer,
         "Press a hammer or its button to swing it along its column. The first hammer to hit a "
         "mole scores; first to 10 wins."},
        {"Chameleon", "Chameleon", GameType::TwoPlayer,
         "Touch your half to shoot your tongue at the beetles on the turning disc, once a second. "
         "Purple ones cost a point; first to 10 wins."},
        {"Evade Kame", "EvadeKame", GameType::TwoPlayer,
         "Bolts fly at your slot faster and faster: press one of your three buttons to jump "
         "aside before one lands. Five hits and you lose."},
        {"Hand Slap", "HandSlap", GameType::TwoPlayer,
         "Tap the right of your half to slap, the left to pull your other hand away from a "
         "slap. First to 20 slaps wins."},
        {"Rhythm Hammer", "RhythmHammer", GameType::TwoPlayer,
         "Turn by turn, one side taps to slide nails across and the other taps to hammer them "
         "as they pass its mark. Each nail that gets past costs a point; more points after two "
         "turns win."},
        {"Musican And Pianist", "MusicanAndPianist", GameType::TwoPlayer,
         "Turn by turn, one side presses its direction buttons to send arrows across; the other "
         "presses the same direction as each arrow crosses its line to play its note. Each arrow "
         "missed costs a point; more points after both turns win."},
        {"Carrom", "Carrom", GameType::TwoPlayer,
         "Slide your striker with its knob, pull back from it and let go. Pocket a piece to "
         "score and shoot again; the queen is worth 3. First to 9 wins."},
        {"Fruit Battle", "FruitBattle", GameType::TwoPlayer,
         "Slide your fruit and lift to drop it. Equal fruits merge and the spare one hits the "
         "other side. Out of health, or 8 seconds over your line, loses."},
        {"Maze Runner", "MazeRunner", GameType::TwoPlayer,
         "Drag on your half to step your runner through the maze. First to the star wins the "
         "round; win 2 rounds to win."},
        {"Piggy In The Middle", "PiggyInTheMiddle", GameType::TwoPlayer,
         "Chase the ball with your ghost while the other side passes it with its arrows, then "
         "swap. Each second the ball stays free scores for the passers; more points win."},
        {"Tick Tock Challenge", "TickTockChallenge", GameType::Challenge,
         "Short challenge levels in random order, each with its own rule. Win to go on; lost, "
         "try again after a video."},
        {"Gromax Challenge", "GromaxChallenge", GameType::Challenge,
         "Challenge levels one after another, each starting at your first touch. Win to go on; "
         "lost, try again after a video."},
        {"Pin Ball", "PinBall", GameType::TwoPlayer,
         "Hold the left or right of your half to raise that flipper. The ball falls toward your "
         "goal in your half: five goals through the other end win."},
        {"Matching Pairs", "MatchingPairs", GameType::TwoPlayer,
         "Take turns to turn up two cards. A pair is yours and you go again; the player with "
         "more pairs at the end wins."},
        {"Pingpong New", "PingpongNew", GameType::TwoPlayer,
         "Swing your paddle through the ball: it flies in an arc and lands where you sent it. "
         "Land it on the other half; the loser of a point serves. First to 7 wins."},
        {"Meteor Fall", "MeteorFall", GameType::TwoPlayer,
         "Drag on your half to walk your dinosaur. Step out of the red circles before the "
         "meteors land: three hits and you lose."},
        {"Cheese Catcher", "CheeseCatcher", GameType::TwoPlayer,
         "Drag on your half to run your mouse to the cheese before the other one. A bump "
         "into the vacuum robot stuns you. First to 5 cheeses wins."},
        {"Bone Capture", "BoneCapture", GameType::TwoPlayer,
         "Drag on your half to run; your half follows your dog. Carry the bone for a point a "
         "second, run into the carrier to steal it. First to 10 wins."},
        {"Assault Survivor", "AssaultSurvivor", GameType::TwoPlayer,
         "Drag on the left of your half to run from the cat, tap your button on the right to "
         "run faster. Caught by the cat or a trap, you lose."},
        {"Football", "Football", GameType::TwoPlayer,
         "Drag in your half to run; run into the ball to kick it at the other goal. After 45 "
         "seconds the higher score wins."},
        {"Block Breaker", "BlockBreaker", GameType::TwoPlayer,
         "Slide your paddle to bounce your ball into your own wall of bricks. The number on a "
         "brick is the hits it still takes; clear your wall first to win."},
        {"Sling Puck", "SlingPuck", GameType::TwoPlayer,
         "Hold your puck, pull it back against your band and let go. Every puck through the "
         "gap to the other side scores; first to 5 wins."},
        {"Bounce Ball", "BounceBall", GameType::TwoPlayer,
         "Slide your paddle to send the balls back: a second joins after 10 seconds, a third "
         "after 20, and the paddles shrink. A ball past a paddle scores; first to 7 wins."},
        {"Fishing", "Fishing", GameType::TwoPlayer,
         "Touch your half to shoot your swinging hook into the lake. Blue fish +1, gold +4, "
         "purple -2; first to 15 wins."},
        {"Rock Paper Scissor", "RockPaperScissor", GameType::TwoPlayer,
         "Tap Rock, Paper or Scissor while the arms pump; when the count ends both hands show. "
         "Paper beats Rock, Scissor beats Paper, Rock beats Scissor. First to 3 wins."},
        {"Fruit Merge", "FruitMerge", GameType::SinglePlayer,
         "Slide to aim and lift to drop a fruit. Two of one size merge into a bigger one. "
         "Keep the pile under the red line."},
        {"Pop It", "PopIt", GameType::SinglePlayer,
         "Slide a finger over the bubbles to pop them all; the design turns over and fills "
         "again. Pick another design below; those marked AD open after a video."},
        {"Tile Match", "TileMatch", GameType::SinglePlayer,
         "Tap cards to move them into the bar; three of a kind leave it. Clear every card "
         "before the time runs out, and never fill the bar without a triple."},
        {"Blind Bag", "BlindBag", GameType::SinglePlayer,
         "Pick a wished zodiac, then slide over the board to open the bags. Pairs, lines and "
         "full boards earn more bags; scored toys become coins for your collection book."},
        {"Blind Bag Toy", "BlindBagToy", GameType::SinglePlayer,
         "Pick a wished toy, then slide over the board to open the bags. Pairs, lines and "
         "full boards earn more bags; scored toys become coins for your collection book."},
        {"Duet Frogs", "DuetFrogs", GameType::SinglePlayer,
         "Steer the left frog with one finger and the right frog with another. Catch every "
         "fly as it falls on the beat; one fly past the frogs stops the song."},
        {"Pikachu", "Pikachu", GameType::SinglePlayer,
         "Tap two cards with the same picture joined by a line of at most two turns through "
         "empty places (or round the board) to take them away. Clear the board before the "
         "time runs out."},
        {"Line 98", "Line98", GameType::SinglePlayer,
         "Tap a ball, then a free cell to send it there. Five or more of one colour in a line "
         "break and score; a move that breaks nothing sows three more. A full board ends the "
         "game."},
    };
    // Position in the table decides Index, and with it the order on the home screen before
    // favourites are moved up, and which game can carry the favourite hint (Index 0). A new line
    // at the end leaves the other indexes alone; one in the middle shifts those after it by one.
    return lines;
}

// Gives "Card_PingPong" for "Ping Pong". Spaces are dropped but letter case stays, so "Pingpong
// New" becomes "Card_PingpongNew"; the picture file has to match that spelling.
std::string CardSpriteName(const std::string& gameName) {
    return "Card_" + engine::RemoveSpaces(gameName);
}

// Works in two steps: the colour from the kind, then the initials from the name. The sprite is
// asked for by name, with both as the look to fall back on. The kind does not affect the sprite
// name, so two entries with the same game name ask for the same picture.
engine::SpritePtr GameSplashFor(const std::string& gameName, GameType type) {
    // The red start value is what HotGame keeps. The switch has no default label, so a kind added
    // to GameType without a case also comes out red, and compilers that check enum switches can
    // warn about it.
    engine::Color color = framework::kRedSide;
    switch (type) {
        case GameType::TwoPlayer:
            color = framework::kBlueSide;
            break;
        case GameType::SinglePlayer:
            color = framework::kGoGreen;
            break;
        case GameType::Challenge:
            color = framework::kAmber;
            break;
        case GameType::Satisgame:
            color = framework::kPurple;
            break;
        case GameType::HotGame:
            break;
    }
    // The card's picture is assets/sprites/Card_<key>.png (scripts/home-cards renders it
    // from the game's own scene); without that file the picture shows the name's initials.
    // The name itself is written once, under the picture.
    std::string initials;
    // Starts true so that the first letter counts. With "Rock Paper Scissor" the R is taken and
    // the flag drops, o, c and k are passed over, the space sets it again, and the result is
    // "RPS".
    bool wordStart = true;
    for (char c : gameName) {
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart) {
            initials += c;
            wordStart = false;
        }
    }
    return engine::Sprite::Named(CardSpriteName(gameName), {440, 360},
                                 engine::SpriteShape::Rounded, color, initials);
}

// Walks the lines in order and copies each one whose scene is registered into an entry. Taking the
// lines as a parameter lets the same rules run over another table. An empty input, or one with no
// registered scene, gives an empty list and is not an error.
std::vector<framework::GameListItemData> MakeGameList(const std::vector<GameListLine>& lines) {
    std::vector<framework::GameListItemData> list;
    for (const GameListLine& line : lines) {
        // Checked when the list is built, not when it is shown: a scene registered after this call
        // does not bring its game back until the list is built again.
        if (!engine::SceneManager::Has(line.SceneName)) {
            engine::Debug::LogWarning(engine::Format(
                "Home list: '{0}' is left out, its scene '{1}' is not in the catalogue",
                line.GameName, line.SceneName));
            continue;
        }
        framework::GameListItemData d;
        // The size before the push is the next free index, so indexes have no gaps even when lines
        // are skipped: if the second of three lines is left out, the first gets 0 and the third
        // gets 1. Taking the line's own position would give the third 2.
        d.Index = static_cast<int>(list.size());
        d.GameName = line.GameName;
        d.SceneName = line.SceneName;
        d.GameSplashSprite = GameSplashFor(line.GameName, line.GameType);
        d.GameType = line.GameType;
        d.IsPremiumGame = line.IsPremiumGame;
        d.GameRule = line.GameRule;
        list.push_back(std::move(d));
    }
    return list;
}

std::vector<framework::GameListItemData> MakeGameList() {
    return MakeGameList(GameListLines());
}

// Makes one entry per level from 1 to TOTAL_LEVEL. They all carry the same scene name, so the
// level is told apart by Index, which the list view turns back into a level number by adding 1.
// IsLocked is not set here; the list view works it out from the stored keys when the satisfying
// tab is chosen.
std::vector<framework::GameListItemData> MakeSatisgameList() {
    std::vector<framework::GameListItemData> list;
    for (int i = 0; i < Satisroom_GameConfig::TOTAL_LEVEL; ++i) {
        framework::GameListItemData d;
        d.Index = i;
        // Index starts at 0 and the name at 1: i = 0 is "Satisfying 1" and, with ten levels, i = 9
        // is "Satisfying 10".
        d.GameName = engine::Format("Satisfying {0}", i + 1);
        // No catalogue check as in MakeGameList: the levels stay in the list even if this scene is
        // not registered, and the list view tests for it when a level is pressed.
        d.SceneName = framework::GameConfig::SATISGAME_SCENE;
        d.GameType = GameType::Satisgame;
        // Reads the name and kind from the entry itself, so both have to be assigned first.
        d.GameSplashSprite = GameSplashFor(d.GameName, d.GameType);
        d.GameRule = "Relax and enjoy.";
        list.push_back(std::move(d));
    }
    return list;
}

// Takes the level number counted from 1, not the list index: the entry with Index 1 is level 2 and
// uses "SATISROOM_UNLOCKED_LEVEL_2". A stored 1 means open. The number is not range-checked, and
// changing the prefix would make levels already unlocked read as locked.
std::string Satisroom_GameConfig::GetKeyUnlockLevel(int level) {
    return KEY_UNLOCK_LEVEL_DEFAUT + std::to_string(level);
}

}  // namespace shell
