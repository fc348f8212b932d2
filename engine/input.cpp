/*
 * Turns raw touch, mouse and key events into a per-frame snapshot that the static Input getters
 * read, and holds the screen size. The Feed functions append to queues in the World's InputSystem,
 * and OnInput takes from them once per frame, so a queued event shows at the next OnInput or a
 * later one. The mouse position and a finger's down flag skip the queues and change as soon as
 * they are fed.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

namespace {
InputSystem& Sys() { return World::Get().GetSystem<InputSystem>(); }
int g_screenW = 1080, g_screenH = 1920;
}  // namespace

int Screen::Width() { return g_screenW; }
int Screen::Height() { return g_screenH; }
// Both sizes must be positive or neither changes, so (0, 500) is ignored as a whole. Aspect
// divides by the height and relies on this.
void Screen::SetResolution(int w, int h) {
    if (w > 0 && h > 0) {
        g_screenW = w;
        g_screenH = h;
    }
}

void InputSystem::OnInput() {
    double now = World::Get().realtime;
    // Fingers that ended last frame leave the list.
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                 [](const Finger& f) { return f.ended && f.queue.empty(); }),
                  fingers.end());
    // Each finger takes one step per call, a run of moves counting as one. Down, Move to 10, Move
    // to 20 and Up fed together read as Began, then Moved at 20, then Ended, over three frames.
    for (Finger& f : fingers) {
        if (f.ended) {
            // The same id touched again after an end: a new touch.
            f.ended = false;
            f.live = false;
        }
        // Saved before the event is applied, so the delta below covers just this step. Down
        // overwrites it with its own position, giving a new touch a zero delta.
        Vector2 before = f.touch.position;
        if (f.queue.empty()) {
            if (f.live) {
                f.touch.phase = TouchPhase::Stationary;
                f.touch.deltaPosition = {};
            }
        } else {
            Raw r = f.queue.front();
            f.queue.pop_front();
            switch (r.phase) {
                case Input::RawPhase::Down:
                    f.live = true;
                    f.touch = Touch{};
                    f.touch.fingerId = f.id;
                    f.touch.position = r.pos;
                    f.touch.phase = TouchPhase::Began;
                    before = r.pos;
                    break;
                case Input::RawPhase::Move:
                    // Consecutive moves in one frame become one.
                    while (!f.queue.empty() && f.queue.front().phase == Input::RawPhase::Move) {
                        r = f.queue.front();
                        f.queue.pop_front();
                    }
                    // Tested after the loop, so moves for a finger with no running touch still
                    // leave the queue.
                    if (!f.live) break;
                    f.touch.position = r.pos;
                    f.touch.phase = TouchPhase::Moved;
                    break;
                case Input::RawPhase::Up:
                    if (!f.live) break;
                    f.touch.position = r.pos;
                    f.touch.phase = TouchPhase::Ended;
                    // Only marks the finger. It stays live so that this frame's list still shows
                    // Ended; the next call erases it, or resets it if more events are queued.
                    f.ended = true;
                    break;
                case Input::RawPhase::Cancel:
                    if (!f.live) break;
                    f.touch.phase = TouchPhase::Canceled;
                    f.ended = true;
                    break;
            }
        }
        f.touch.deltaPosition = f.touch.position - before;
        f.touch.deltaTime = static_cast<float>(now - f.lastTime);
        f.lastTime = now;
    }
    touches.clear();
    for (Finger& f : fingers)
        if (f.live) touches.push_back(f.touch);

    // Buttons and keys also take one change per frame. A press and release fed together give now
    // true and previous false, then the reverse a frame later, so both edges are seen.
    for (int b = 0; b < 3; ++b) {
        mousePrev[b] = mouseNow[b];
        if (!mouseQueue[b].empty()) {
            mouseNow[b] = mouseQueue[b].front().second;
            mouseQueue[b].pop_front();
        }
    }
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        // Copied even when nothing is queued, which limits an edge to one frame. A repeated press
        // leaves both states true and gives no second edge.
        keyPrev[k] = keyNow[k];
        if (!keyQueue[k].empty()) {
            keyNow[k] = keyQueue[k].front();
            keyQueue[k].pop_front();
        }
    }
}

int Input::TouchCount() { return static_cast<int>(Sys().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = Sys().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(i)];
}
// This refers to the system's own vector, which the next OnInput clears and refills; copy it to
// keep a frame's touches.
const std::vector<Touch>& Input::Touches() { return Sys().touches; }

bool Input::PrimaryPointerWentDown() {
    const auto& t = Sys().touches;
    return !t.empty() && t.front().phase == TouchPhase::Began;
}

Vector2 Input::PrimaryPointerPosition() {
    const auto& t = Sys().touches;
    return t.empty() ? Sys().mouse : t.front().position;
}

Vector3 Input::MousePosition() { return Vector3(Sys().mouse.x, Sys().mouse.y, 0); }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && Sys().mouseNow[b]; }
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && Sys().mouseNow[b] && !Sys().mousePrev[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && !Sys().mouseNow[b] && Sys().mousePrev[b];
}

bool Input::GetKey(KeyCode k) { return Sys().keyNow[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) {
    int i = static_cast<int>(k);
    return Sys().keyNow[i] && !Sys().keyPrev[i];
}
bool Input::GetKeyUp(KeyCode k) {
    int i = static_cast<int>(k);
    return !Sys().keyNow[i] && Sys().keyPrev[i];
}
bool Input::AnyKeyDown() {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (Sys().keyNow[k] && !Sys().keyPrev[k]) return true;
    return false;
}

void Input::FeedTouch(int fingerId, RawPhase phase, Vector2 position) {
    auto& fs = Sys().fingers;
    auto it = std::find_if(fs.begin(), fs.end(),
                           [&](const InputSystem::Finger& f) { return f.id == fingerId; });
    if (it == fs.end()) {
        if (phase != RawPhase::Down) return;  // nothing to move or lift
        InputSystem::Finger f;
        f.id = fingerId;
        fs.push_back(f);
        it = fs.end() - 1;
    }
    // Set at feed time, so IsFingerDown already counts events that OnInput has not reached.
    if (phase == RawPhase::Down) it->down = true;
    if (phase == RawPhase::Up || phase == RawPhase::Cancel) it->down = false;
    it->queue.push_back({phase, position});
}

bool Input::IsFingerDown(int fingerId) {
    for (auto& f : Sys().fingers)
        if (f.id == fingerId) return f.down;
    return false;
}

void Input::FeedMouseButton(int button, bool down, Vector2 position) {
    if (button < 0 || button > 2) return;
    Sys().mouse = position;
    Sys().mouseQueue[button].push_back({button, down});
}
void Input::FeedMouseMove(Vector2 position) { Sys().mouse = position; }
void Input::FeedKey(KeyCode k, bool down) {
    int i = static_cast<int>(k);
    if (i <= 0 || i >= static_cast<int>(KeyCode::Count)) return;
    Sys().keyQueue[i].push_back(down);
}

}  // namespace engine
