/*
 * Builds a runner's object tree from simple shape sprites and steps its walking animation.
 * RunnerTemplate makes the sprites, then its prefab lays out the layers and hands images and frame
 * lists to the Runner component. ShowNextRunnerFrame reads those same fields back, with one index
 * in the runner keeping all five layers in step. MakeTrackLooks stands apart and only supplies
 * sprites.
 */
#pragma once
// The runner's look the red light, green light and fireball levels share: a body, shirt,
// head, arms and legs with two walking frames each, the figure lying when out, and the
// "YOU" marker, and the track they run on. Any runner type with the same scene fields
// takes it.
#include <vector>

#include "engine/scene_builder.h"
#include "games/common/frame_loop.h"
#include "games/common/scene_looks.h"

namespace challenges {

// The running levels' track: its lane marks, start line and finish band.
struct TrackLooks {
    engine::SpritePtr Mark, Start, Finish;
};
inline TrackLooks MakeTrackLooks() {
    // Filled by position, so the order must stay Mark, Start, Finish; all three share one type,
    // and a swap would still compile.
    return {games::Look("GromaxTrack_Mark", {1080, 6}, engine::SpriteShape::Rect, "#CDBB93"),
            games::Look("GromaxTrack_Start", {1080, 14}, engine::SpriteShape::Rect, "#FFFFFF"),
            games::Look("GromaxTrack_Finish", {1080, 70}, engine::SpriteShape::Rect, "#1E2233",
                        "FINISH")};
}

template <class Runner>
engine::Prefab RunnerTemplate() {
    // Each layer's list holds two frames, because the animation wraps on the length of this one
    // alone.
    const std::vector<engine::SpritePtr> frames = {
        games::Look("GromaxRunner_Body0", {70, 74}, engine::SpriteShape::Rounded, "#1E2233"),
        games::Look("GromaxRunner_Body1", {70, 74}, engine::SpriteShape::Rounded, "#1E2233")};
    const std::vector<engine::SpritePtr> shirts = {
        games::Look("GromaxRunner_Shirt0", {58, 60}, engine::SpriteShape::Rounded, "#FFFFFF"),
        games::Look("GromaxRunner_Shirt1", {58, 60}, engine::SpriteShape::Rounded, "#FFFFFF")};
    const std::vector<engine::SpritePtr> heads = {
        games::Look("GromaxRunner_Head0", {46, 46}, engine::SpriteShape::Circle, "#F2C9A0"),
        games::Look("GromaxRunner_Head1", {46, 46}, engine::SpriteShape::Circle, "#F2C9A0")};
    // Only the arm and leg frames differ in more than name, so these two layers carry the visible
    // stride.
    const std::vector<engine::SpritePtr> arms = {
        games::Look("GromaxRunner_Arms0", {84, 20}, engine::SpriteShape::Rounded, "#F2C9A0"),
        games::Look("GromaxRunner_Arms1", {64, 20}, engine::SpriteShape::Rounded, "#F2C9A0")};
    const std::vector<engine::SpritePtr> legs = {
        games::Look("GromaxRunner_Legs0", {52, 30}, engine::SpriteShape::Rect, "#3A3F55", "/ \\"),
        games::Look("GromaxRunner_Legs1", {52, 30}, engine::SpriteShape::Rect, "#3A3F55", "| |")};
    const engine::SpritePtr lying =
        games::Look("GromaxRunner_Out", {96, 54}, engine::SpriteShape::Rounded, "#FFFFFF", "X");
    const engine::SpritePtr tag =
        games::Look("GromaxRunner_Tag", {96, 44}, engine::SpriteShape::Rounded, "#F5C542", "YOU");
    // The sprites are captured by value because the builder runs after this function has returned;
    // references would dangle.
    return engine::Prefab{
        "Player", [=](engine::Transform* parent) {
            engine::SceneMaker s;
            engine::Ui root = s.Empty(parent, "Player").Size(90, 120);
            // The standing layers, the lying figure and the marker hang separately under the root,
            // so each can be shown or hidden without the others.
            engine::Ui frame = s.Empty(root, "FrameObject").Stretch();
            engine::Ui legImage = games::Picture(s, frame, "Legs", legs[0], {52, 30});
            legImage.Pos(0, -44);
            engine::Ui body = games::Picture(s, frame, "Body", frames[0], {70, 74});
            body.Pos(0, -4);
            engine::Ui armImage = games::Picture(s, frame, "Arms", arms[0], {84, 20});
            armImage.Pos(0, 8);
            engine::Ui shirt = games::Picture(s, frame, "Shirt", shirts[0], {58, 60});
            shirt.Pos(0, -4);
            engine::Ui head = games::Picture(s, frame, "Head", heads[0], {46, 46});
            head.Pos(0, 40);
            engine::Ui dead = s.Empty(root, "Dead").Stretch();
            engine::Ui flat = games::Picture(s, dead, "Body", lying, {96, 54});
            flat.Pos(0, -20);
            // A new runner starts upright; the lying figure is built now but stays inactive.
            dead.Active(false);
            engine::Ui marker = games::Picture(s, root, "Tag", tag, {96, 44});
            marker.Pos(0, 92);
            auto* r = root.Add<Runner>();
            r->FrameObject = frame;
            // Each image must match the sprite list of the same name below: body for Frame, then
            // shirt, head, arms and legs for Color1 to Color4. A mismatch would put one part's
            // sprites on another.
            r->FrameImage = body.Get<engine::Image>();
            r->Color1Image = shirt.Get<engine::Image>();
            r->Color2Image = head.Get<engine::Image>();
            r->Color3Image = armImage.Get<engine::Image>();
            r->Color4Image = legImage.Get<engine::Image>();
            r->FrameSpriteList = frames;
            r->Color1SpriteList = shirts;
            r->Color2SpriteList = heads;
            r->Color3SpriteList = arms;
            r->Color4SpriteList = legs;
            r->Dead = dead;
            r->DeadImageList = {flat.Get<engine::Image>()};
            r->Tag = marker;
            return root.Go();
        }};
}

// One step of the running animation: every layer shows the runner's next frame, then the
// index moves on (back to 0 at the end of the list).
template <class Runner>
void ShowNextRunnerFrame(Runner& r) {
    // A layer without an image is skipped, and one with no sprite for this index keeps the sprite
    // it has.
    auto show = [&r](engine::Image* image, const std::vector<engine::SpritePtr>& list) {
        if (!image) return;
        if (engine::SpritePtr s = games::FrameAt(list, r.IndexRedSprite))
            image->SetSprite(std::move(s));
    };
    show(r.FrameImage, r.FrameSpriteList);
    show(r.Color1Image, r.Color1SpriteList);
    show(r.Color2Image, r.Color2SpriteList);
    show(r.Color3Image, r.Color3SpriteList);
    show(r.Color4Image, r.Color4SpriteList);
    // Advanced only after all five layers have read it. With two frames, index 0 shows the first
    // and becomes 1; the next call shows the second, reaches 2 and returns to 0. An empty body
    // list also resets it to 0.
    ++r.IndexRedSprite;
    if (r.IndexRedSprite >= static_cast<int>(r.FrameSpriteList.size())) r.IndexRedSprite = 0;
}

}  // namespace challenges
