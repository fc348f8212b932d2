/*
 * Keeps one process-wide answer to which objects lie under a world point, installed through the
 * setters in two forms: one returns a list, the other fills the caller's.
 */
#include "engine/pointer.h"

namespace engine {

namespace {
ColliderPointQuery& Query() {
    static ColliderPointQuery q;
    return q;
}
ColliderPointFill& Fill() {
    static ColliderPointFill f;
    return f;
}
}  // namespace

void PointerTargets::SetColliderQuery(ColliderPointQuery query) {
    Query() = std::move(query);
    // Install the query first and its fill second; in the other order this line discards the fill.
    Fill() = nullptr;
}
void PointerTargets::SetColliderFill(ColliderPointFill fill) { Fill() = std::move(fill); }
std::vector<GameObject*> PointerTargets::CollidersAt(Vector2 worldPoint) {
    return Query() ? Query()(worldPoint) : std::vector<GameObject*>{};
}
void PointerTargets::CollidersAt(Vector2 worldPoint, std::vector<GameObject*>& out) {
    out.clear();
    if (Fill())
        Fill()(worldPoint, out);
    else if (Query())
        out = Query()(worldPoint);
}
bool PointerTargets::HasColliderQuery() { return static_cast<bool>(Query()) || static_cast<bool>(Fill()); }

}  // namespace engine
