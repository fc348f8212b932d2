#pragma once
// The flick (swipe) throw of the throwing games. A control keeps the samples of the
// finger (world position, real time since the app started); on release only the
// direction of the end of the drag counts, measured from the latest sample at least
// `minDragTime` before the last one (from the first sample when the whole drag was
// shorter), and the throw flies at a fixed speed, however fast the finger moved.
#include <vector>

#include "engine/math.h"
#include "framework/game_config.h"

namespace games {

// The sample a flick is measured from: walking back from the last sample, the first
// whose time is at least `minDragTime` before the last's; the first sample when none
// is. Null when there are no samples.
const framework::TouchData* FlickStart(const std::vector<framework::TouchData>& samples,
                                       float minDragTime);

// The unit direction from that sample to the last one; zero when there are no samples
// or the two lie within 0.00001 of each other (a tap, or a drag that ended where it
// was measured from).
engine::Vector2 FlickDirection(const std::vector<framework::TouchData>& samples,
                               float minDragTime);

// The throw's velocity: FlickDirection × speed (zero when the direction is).
engine::Vector2 FlickVelocity(const std::vector<framework::TouchData>& samples,
                              float minDragTime, float speed);

}  // namespace games
