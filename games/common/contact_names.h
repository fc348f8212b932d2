#pragma once
// Contacts tell the other object apart by a word in its name ("Red", "Blue", "Axe",
// "Border", ...). The test is a substring test, so pooled copies named after their
// template ("{0} ({1})") match too.
#include <string_view>

#include "engine/physics.h"

namespace games {

// Whether the name of `other`'s object holds `word` (false for no collider).
bool NameHas(const engine::Collider2D* other, std::string_view word);

}  // namespace games
