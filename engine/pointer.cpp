#include "engine/pointer.h"

namespace engine {

namespace {
ColliderPointQuery& Query() {
    static ColliderPointQuery q;
    return q;
}
}  // namespace

void PointerTargets::SetColliderQuery(ColliderPointQuery query) { Query() = std::move(query); }
std::vector<GameObject*> PointerTargets::CollidersAt(Vector2 worldPoint) {
    return Query() ? Query()(worldPoint) : std::vector<GameObject*>{};
}
void PointerTargets::CollidersAt(Vector2 worldPoint, std::vector<GameObject*>& out) {
    out.clear();
    if (Query()) out = Query()(worldPoint);
}
bool PointerTargets::HasColliderQuery() { return static_cast<bool>(Query()); }

}  // namespace engine
