// The templates of the one-tap timing levels. Positions are canvas units of the level's
// rectangle; the fixed world heights of level 3 (the nail's head at about y −0.12, the
// driven pair's end at −0.9) are matched by placing the nail and its holder for a play area
// whose centre lies at world y −0.52 (the band above it is 200 units of a 1920 canvas).
#include "challenges/frame/level.h"
#include "challenges/ticktock/timing_levels.h"
#include "engine/scene_builder.h"
#include "framework/palette.h"

namespace challenges {

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

const Color kInk = framework::kInk;

// The sprite itself is white; the colour seen comes from the one passed to the image that uses it.
engine::SpritePtr Shape(const std::string& name, engine::Vector2 size,
                        SpriteShape shape = SpriteShape::Rounded, const std::string& label = "") {
    return Sprite::Named(name, size, shape, Color::white(), label);
}

// The clock across the top and a hint along the bottom, shared by the four levels.
Ui ClockAndHint(engine::SceneMaker& s, Ui root, const std::string& hint, Ui* hintOut = nullptr) {
    Ui time = s.Text(root, "TimeText", "", 120, kInk);
    time.Anchor({0.5f, 1}).Pos(0, -120).Size(700, 160);
    Ui h = s.Text(root, "Hint", hint, 54, kInk);
    h.Anchor({0.5f, 0}).Pos(0, 150).Size(960, 100).Raycast(false);
    if (hintOut) *hintOut = h;
    return time;
}

// Canvas height of a world height in a play area centred at world y −0.52.
constexpr float kUnitsPerWorld = 192;
// Adds back the 100 units by which the play area's centre lies below the world's origin (half of
// the 200-unit band), then scales. World −0.12 gives −0.12 × 192 + 100 = 76.96. If the band or the
// canvas height changes, these numbers must change too, or level 3's parts no longer meet at its
// fixed world heights.
constexpr float LocalY(float worldY) {
    return (worldY + 100.0f / kUnitsPerWorld) * kUnitsPerWorld;
}
}  // namespace

// The clip is loaded once, when the template is made. The builder runs later, once for each copy
// of the level, so it captures the pointer by value; a reference to the local would dangle by
// then.
engine::Prefab TickTockChallengeLevel2Template() {
    engine::AudioClip* clap = engine::AudioClip::Load("TickTockChallenge_HandClap", 0.3f);
    return engine::Prefab{
        "TickTockChallenge_Level_2", [clap](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_2");
            s.Panel(root, "Stage", Color::Hex("#F3D9EC")).Raycast(false);
            Ui time = ClockAndHint(s, root, "Tap when the arrow is on the star!");
            Ui floor = s.Image(root, "Floor", nullptr, {1080, 40}, Color::Hex("#B0529B"));
            floor.Pos(0, 120).Raycast(false);
            Ui dervo = s.Image(root, "Dervo", Shape("TickTockChallenge_Dancer", {220, 440}),
                               {220, 440}, Color::Hex("#7A3E8F"));
            // The pivot is at the feet, on the floor's upper edge (120 + 20 = 140), so the dancer
            // leans from there and not around the middle of the body.
            dervo.Pivot({0.5f, 0}).Pos(0, 140).Raycast(false);
            s.Image(dervo, "Head",
                    Shape("TickTockChallenge_DancerHead", {150, 150}, SpriteShape::Circle),
                    {150, 150}, Color::Hex("#F2C9A0"))
                .Pos(0, 270)
                .Raycast(false);
            Ui bar = s.Image(root, "Bar", Shape("TickTockChallenge_Bar", {860, 60}), {860, 60},
                             Color::Hex("#3A3F55"));
            bar.Pos(0, -340).Raycast(false);
            // The star sits off the middle. The arrow runs from 380 to `kSweepEnd` (−380) and
            // passes it 230 units after the right end and 530 after the left one. Wherever it is
            // moved, it must stay between those ends.
            Ui target = s.Image(
                bar, "TartgetObject",
                Shape("TickTockChallenge_Star", {90, 90}, SpriteShape::Circle, "\xE2\x98\x85"),
                {90, 90}, framework::kAmber);
            target.Pos(150, 0).Raycast(false);
            // Star and arrow are both children of the bar at height 0, so the distance between
            // them is purely horizontal. The tolerance of 0.25 world units is 48 canvas units
            // here.
            Ui triangle = s.Image(
                bar, "Triangle",
                Shape("TickTockChallenge_Arrow", {70, 90}, SpriteShape::Rect, "\xE2\x96\xBC"),
                {70, 90}, framework::kRedSide);
            // Its pivot, at the tip, runs along the bar through the star.
            triangle.Pivot({0.5f, 0}).Pos(380, 0).Raycast(false);
            // Added last, since its fields point at the parts built above. `TimeMove` and
            // `DistanceCheck` keep the defaults of the class, unlike in levels 3 and 4.
            auto* level = root.Add<GameController_TickTockChallenge_level_2>();
            level->TimeText = time.Get<engine::Text>();
            level->TartgetObject = target;
            level->Triangle = triangle;
            level->Dervo = dervo;
            level->HandClapSound = clap;
            return root.Go();
        }};
}

engine::Prefab TickTockChallengeLevel3Template() {
    engine::AudioClip* drive = engine::AudioClip::Load("TickTockChallenge_Screwdriver", 0.6f);
    return engine::Prefab{
        "TickTockChallenge_Level_3", [drive](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_3");
            s.Panel(root, "Wall", Color::Hex("#DCE6F0")).Raycast(false);
            Ui hint(nullptr);
            Ui time = ClockAndHint(s, root, "Tap when the screwdriver is over the nail!", &hint);
            // About 77 units above the centre: the height where the nail's top, the holder and the
            // lowered screwdriver's tip all meet.
            const float head = LocalY(GameController_TickTockChallenge_Level_3::kDriveY);
            Ui wood = s.Image(root, "Wood", Shape("TickTockChallenge_Plank", {900, 260}),
                              {900, 260}, Color::Hex("#B9814F"));
            // The plank's upper edge lies 140 units below the nail's top, so 80 of the nail's 220
            // units are in the wood at the start. Driving from −0.12 to −0.9 is 0.78 × 192, about
            // 150 units, which takes the nail's top just below that edge.
            wood.Pivot({0.5f, 1}).Pos(0, head - 140).Raycast(false);
            // The pair is gathered here at the end and driven down with it.
            Ui pair = s.Empty(root, "ScrewdriverAndNail").Size(10, 10);
            // It starts empty at the height of the nail's top. Nail and screwdriver are siblings
            // of it until a hit moves them under it.
            pair.Pos(0, head);
            Ui nail = s.Image(root, "Nail", Shape("TickTockChallenge_Nail", {30, 220}), {30, 220},
                              Color::Hex("#8E96A3"));
            // With the pivot at the top, the nail's position is the point the screwdriver has to
            // reach.
            nail.Pivot({0.5f, 1}).Pos(0, head).Raycast(false);
            s.Image(nail, "NailHead", Shape("TickTockChallenge_NailHead", {80, 24}), {80, 24},
                    Color::Hex("#6E7683"))
                .Anchor({0.5f, 1})
                .Pos(0, 0)
                .Raycast(false);
            // The screwdriver slides 260 units above the nail's top, and this is also how far it
            // drops after the tap.
            const float railY = head + 260;
            Ui target = s.Empty(root, "Target").Size(10, 10);
            // An invisible mark straight above the nail, at the height of the slide. Only the
            // sideways gap then counts; at the nail's own height the 260 units between them (about
            // 1.35 world units) would make every tap a miss.
            target.Pos(0, railY);
            // Its pivot is the tip.
            Ui driver =
                s.Image(root, "Screwdriver", Shape("TickTockChallenge_ScrewdriverShaft", {24, 200}),
                        {24, 200}, Color::Hex("#C7CED8"));
            // It starts at the right end, opposite `LimitLeft` (−380), so the slide is even on
            // both sides of the nail.
            driver.Pivot({0.5f, 0}).Pos(380, railY).Raycast(false);
            // Stands on the upper end of the shaft and, as its child, moves with it.
            s.Image(driver, "Handle", Shape("TickTockChallenge_ScrewdriverHandle", {80, 200}),
                    {80, 200}, Color::Hex("#D9534F"))
                .Anchor({0.5f, 1})
                .Pivot({0.5f, 0})
                .Pos(0, 0)
                .Raycast(false);
            auto* level = root.Add<GameController_TickTockChallenge_Level_3>();
            level->TimeText = time.Get<engine::Text>();
            level->Screwdriver = driver;
            level->Nail = nail;
            level->Target = target;
            level->ScrewdriverAndNail = pair;
            level->Hint = hint;
            level->LimitLeft = -380;
            // This and the next line replace the class defaults of 0.9 and 0.2.
            level->TimeMove = 1.0f;
            level->DistanceCheck = 0.25f;
            level->ScrewdriverSound = drive;
            return root.Go();
        }};
}

engine::Prefab TickTockChallengeLevel4Template() {
    engine::AudioClip* buzz = engine::AudioClip::Load("TickTockChallenge_Razor", 1.2f);
    return engine::Prefab{
        "TickTockChallenge_Level_4", [buzz](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_4");
            s.Panel(root, "Background", Color::Hex("#F6E7D8")).Raycast(false);
            Ui hint(nullptr);
            Ui time = ClockAndHint(s, root, "Tap when the razor is level with the tuft!", &hint);
            Ui headShape = s.Image(
                root, "Head", Shape("TickTockChallenge_BaldHead", {560, 680}, SpriteShape::Circle),
                {560, 680}, Color::Hex("#F2C9A0"));
            headShape.Pos(230, -60).Raycast(false);
            Ui hair = s.Image(root, "Hair", Shape("TickTockChallenge_Tuft", {120, 150}), {120, 150},
                              Color::Hex("#4A3020"));
            hair.Pos(10, 60).Raycast(false);
            // An empty mark at the tuft's centre. The razor is judged against this and not against
            // the tuft, so the two positions have to be changed together.
            Ui target = s.Empty(root, "Target").Size(10, 10);
            target.Pos(10, 60);
            Ui razor = s.Image(root, "Razor", Shape("TickTockChallenge_RazorHandle", {80, 260}),
                               {80, 260}, Color::Hex("#4F9AD9"));
            // It starts at the top, at 420, and `LimitDown` is −420, so each stroke passes the
            // tuft at 60.
            razor.Pos(-180, 420).Raycast(false);
            Ui blade = s.Image(razor, "Blade", Shape("TickTockChallenge_RazorBlade", {160, 60}),
                               {160, 60}, Color::Hex("#C7CED8"));
            blade.Pos(110, 0).Raycast(false);
            Ui edge = s.Empty(razor, "RazorRoot").Size(10, 10);
            // The outer edge of the blade, which reaches from 110 − 80 = 30 to 110 + 80 = 190.
            // With the razor at −180 the edge slides along x = 10, the target's x, so the measured
            // distance is the difference in height alone.
            edge.Pos(190, 0);
            auto* level = root.Add<GameController_TickTockChallenge_Level_4>();
            level->TimeText = time.Get<engine::Text>();
            level->Razor = razor;
            level->RazorRoot = edge;
            level->Hair = hair;
            level->Target = target;
            level->Hint = hint;
            level->LimitDown = -420;
            level->TimeMove = 1.0f;
            level->DistanceCheck = 0.25f;
            level->RazorSound = buzz;
            return root.Go();
        }};
}

engine::Prefab TickTockChallengeLevel12Template() {
    return engine::Prefab{
        "TickTockChallenge_Level_12", [](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_12");
            s.Panel(root, "Cabinet", Color::Hex("#FBE3EA")).Raycast(false);
            Ui hint(nullptr);
            Ui time = ClockAndHint(s, root, "Tap when the claw is over the teddy!", &hint);
            Ui railBar = s.Image(root, "Rail", nullptr, {1000, 24}, Color::Hex("#3A3F55"));
            railBar.Pos(0, 560).Raycast(false);
            Ui teddy =
                s.Image(root, "Teddy",
                        Shape("TickTockChallenge_Teddy", {240, 260}, SpriteShape::Circle, "TEDDY"),
                        {240, 260}, Color::Hex("#B07A4A"));
            // The teddy must stay at x = 0: the catch is judged by the claw's own local x and not
            // by its distance to the teddy. Its lower end (−320 − 130 = −450) rests on the floor's
            // upper edge (−465 + 15).
            teddy.Pos(0, -320).Raycast(false);
            Ui floor = s.Image(root, "Floor", nullptr, {1080, 30}, Color::Hex("#C94A6E"));
            floor.Pos(0, -465).Raycast(false);
            Ui claw = s.Empty(root, "Claw").Size(10, 10);
            claw.Pos(400, 560);
            // The slide moves `Claw` and the swing turns this child, so the swing never changes
            // the x that is judged. Rope and head hang under it and turn together around the rail.
            Ui node = s.Empty(claw, "NodeRotate").Size(10, 10);
            Ui rope = s.Image(node, "Rope", nullptr, {14, 295}, Color::Hex("#5A5F6E"));
            // Hung from its upper end, so that a greater height lengthens the rope downwards and
            // the top stays at the rail.
            rope.Pivot({0.5f, 1}).Pos(0, 0).Raycast(false);
            Ui head = s.Image(node, "Claw_0", Shape("TickTockChallenge_ClawHead", {120, 70}),
                              {120, 70}, Color::Hex("#8E96A3"));
            // The resting height of the head, to which it comes back after a catch. The rope's
            // length of 295 belongs to it, and the two have to change together.
            head.Pos(0, -245.5f).Raycast(false);
            // Capturing by reference is fine, as the lambda is used only while this builder runs.
            auto finger = [&](const std::string& name, float x, float open) {
                Ui f = s.Image(head, name, Shape("TickTockChallenge_ClawFinger", {26, 130}),
                               {26, 130}, Color::Hex("#6E7683"));
                // Turned around its upper end. −20 on the left and 20 on the right spread the tips
                // outwards by about 44 units each (130 × sin 20°), so the claw starts open.
                f.Pivot({0.5f, 1}).Pos(x, -20).Rotate(open).Raycast(false);
                return f;
            };
            Ui left = finger("Claw_Left", -50, -20);
            Ui right = finger("Claw_Right", 50, 20);
            auto* level = root.Add<GameController_TickTockChallenge_Level_12>();
            level->TimeText = time.Get<engine::Text>();
            // The level changes the rope's size, so this field takes the `RectTransform`; the
            // other parts are given as plain transforms.
            level->Rope = rope.Rect();
            level->Claw = claw;
            level->Claw_0 = head;
            level->Claw_Left = left;
            level->Claw_Right = right;
            level->NodeRotate = node;
            level->Hint = hint;
            level->Teddy = teddy;
            return root.Go();
        }};
}

}  // namespace challenges
