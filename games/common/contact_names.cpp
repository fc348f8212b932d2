/*
 * Searches an object's name for a word, case-sensitively and at any position.
 */
#include "games/common/contact_names.h"

namespace games {

bool NameHas(const engine::Collider2D* other, std::string_view word) {
    return other && other->gameObject()->name().find(word) != std::string::npos;
}

}  // namespace games
