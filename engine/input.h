#pragma once
// Touches, mouse and keys, as a snapshot taken at the start of each frame.
//
// The window and the test harness feed raw events; each frame every finger takes at
// most one phase step (so a press and release in one frame still shows Began, then
// Ended the next frame), and fingers that did nothing read as Stationary.
#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;
    int tapCount = 1;
};

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count
};

class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool TouchSupported() { return true; }
    // The primary pointer is the first touch of this frame's list (the window's mouse is
    // finger 0): the finger that has been down longest. It went down in this frame when
    // that touch began now; a second finger landing while the first is held does not count.
    static bool PrimaryPointerWentDown();
    // The primary pointer's screen position; the mouse's when no finger is down.
    static Vector2 PrimaryPointerPosition();
    static bool MultiTouchEnabled() { return true; }

    static Vector3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool AnyKeyDown();

    // Feeding, from the window or the test harness.
    enum class RawPhase { Down, Move, Up, Cancel };
    static void FeedTouch(int fingerId, RawPhase phase, Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedMouseMove(Vector2 position);
    static void FeedKey(KeyCode k, bool down);
    // Fingers currently down (fed, not yet lifted), for the harness.
    static bool IsFingerDown(int fingerId);
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
    static float Dpi() { return 160.0f; }
    static void SetResolution(int width, int height);
    static Rect SafeArea() { return Rect(0, 0, float(Width()), float(Height())); }
};

class InputSystem : public System {
public:
    int Order() const override { return -1000; }
    void OnInput() override;

    struct Raw {
        Input::RawPhase phase;
        Vector2 pos;
    };
    struct Finger {
        int id = 0;
        std::deque<Raw> queue;
        Touch touch;
        bool live = false;  // appears in the touch list this frame
        bool down = false;  // fed down and not yet fed up
        bool ended = false;
        double lastTime = 0;
    };
    std::vector<Finger> fingers;  // in the order they first touched
    std::vector<Touch> touches;
    Vector2 mouse;
    bool mouseNow[3] = {}, mouseRaw[3] = {}, mousePrev[3] = {};
    std::deque<std::pair<int, bool>> mouseQueue[3];
    bool keyNow[static_cast<int>(KeyCode::Count)] = {};
    bool keyPrev[static_cast<int>(KeyCode::Count)] = {};
    std::deque<bool> keyQueue[static_cast<int>(KeyCode::Count)];
};

}  // namespace engine
