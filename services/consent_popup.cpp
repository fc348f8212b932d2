/*
 * Builds the privacy question as a popup and hands the answer back through a callback. CanPresent
 * asks for a current world, because Present creates scene objects. Present returns once the popup
 * is built; the answer comes later, from whichever button is pressed.
 */
#include <memory>

#include "engine/object.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/consent.h"

namespace services {

bool ConsentPopupView::CanPresent() {
    return engine::World::Current() != nullptr;
}

void ConsentPopupView::Present(std::function<void(bool agreed)> choose) {
    using engine::Color;
    engine::SceneMaker s;
    engine::Ui root = s.Canvas(ObjectName, 900, 0.5f);
    engine::DontDestroyOnLoad(root.Go());
    s.Panel(root, "Dim", Color(0, 0, 0, 0.7f));
    engine::Ui window = s.Image(root, "Window", nullptr, {940, 760}, Color(0.16f, 0.17f, 0.21f, 1));
    s.Text(window, "Title", "Your privacy", 60).Pos(0, 250).Size(860, 110);
    s.Text(window, "Message",
           "We use data about this device to count how the games are played and to show ads. "
           "Do you agree?",
           40)
        .Pos(0, 60)
        .Size(840, 260);
    engine::GameObject* popup = root.Go();
    // Holds copies of popup and choose, because the click comes after Present has returned and its
    // own variables are gone. Destroy is called before choose, so the popup is already given up
    // when the caller's code runs.
    auto answer = [popup, choose](bool agreed) {
        engine::Destroy(popup);
        choose(agreed);
    };
    // Labels a size that leaves a margin inside the buttons, the longer one included.
    auto fit = [](engine::Ui button) {
        if (engine::Transform* t = button.Go()->transform()->Find("Text"))
            if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->FontSize = 44;
    };
    // The buttons are 400 wide and placed 420 apart, which leaves a gap of 20.
    fit(s.Button(window, "Agree", "Agree", {400, 140}).Pos(210, -250).OnClick(popup, [answer] {
        answer(true);
    }));
    fit(s.Button(window, "DoNotAgree", "Do not agree", {400, 140}, Color(0.4f, 0.42f, 0.48f, 1))
            .Pos(-210, -250)
            .OnClick(popup, [answer] { answer(false); }));
}

}  // namespace services
