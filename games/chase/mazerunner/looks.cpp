/*
 * Supplies the maze's pictures and its grid of cell objects. MazeRunner_BlockSprites gives one
 * sprite per block type, taken from an art file if there is one and otherwise drawn by Draw from
 * the type's openings. MazeRunner_SpawnCells takes cells from the pool and lays them out column by
 * column; it sets no sprites, so the caller picks them by type.
 */
#include "games/chase/mazerunner/looks.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/math.h"
#include "framework/pooling_system.h"
#include "games/chase/mazerunner/maze_map.h"

namespace games {

namespace {

constexpr int kPixels = 64;
constexpr int kWall = 7;  // a wall's thickness; neighbours' walls meet at twice that

// Paints a wall band along each side whose opening is 0: X top, Y bottom, Z left, T right, with y
// = 0 at the bottom. At 64 pixels and a wall of 7, the left band is x 0 to 6 and the right one 57
// to 63. A cell with no openings gets its own fill colour.
engine::SpritePtr Draw(int type, const Vect4Int& o) {
    const engine::Color floor = engine::Color::Hex("#ECE6D6");
    const engine::Color closed = engine::Color::Hex("#4A4F5C");
    const engine::Color wall = engine::Color::Hex("#2E3340");
    auto texture = std::make_shared<engine::Texture2D>(kPixels, kPixels);
    texture->Name = "MazeRunner_Block_" + std::to_string(type);
    const bool solid = o == Vect4Int(0, 0, 0, 0);
    for (int y = 0; y < kPixels; ++y)
        for (int x = 0; x < kPixels; ++x) {
            const bool left = x < kWall, right = x >= kPixels - kWall;
            const bool bottom = y < kWall, top = y >= kPixels - kWall;
            // Corners always carry a post, so walls of neighbouring cells join up.
            const bool isWall = ((left || right) && (top || bottom)) || (top && !o.X) ||
                                (bottom && !o.Y) || (left && !o.Z) || (right && !o.T);
            texture->SetPixel(x, y, isWall ? wall : solid ? closed : floor);
        }
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, kPixels, kPixels));
}

}  // namespace

const std::vector<engine::SpritePtr>& MazeRunner_BlockSprites() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<engine::SpritePtr> sprites = [] {
        // The type is used as the index, so table types must stay within 0 to 15; a type missing
        // from the table leaves a null sprite.
        std::vector<engine::SpritePtr> list(16);
        for (const auto& [openings, type] : MazeRunner_BlockTable()) {
            const std::string name = "MazeRunner_Block_" + std::to_string(type);
            if (engine::TexturePtr art = engine::Sprite::LoadArt(name)) {
                list[static_cast<size_t>(type)] = engine::Sprite::Create(
                    art, engine::Rect(0, 0, static_cast<float>(art->Width()), static_cast<float>(art->Height())));
                continue;
            }
            list[static_cast<size_t>(type)] = Draw(type, openings);
        }
        return list;
    }();
    return sprites;
}

std::vector<std::vector<engine::GameObject*>> MazeRunner_SpawnCells(const engine::Prefab& cell,
                                                                    engine::Transform* parent, int width,
                                                                    int height, engine::Vector2 pos00,
                                                                    float pitch) {
    // A negative width would become a huge size in the cast, so it is raised to 0 and gives no
    // columns.
    std::vector<std::vector<engine::GameObject*>> columns(static_cast<size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            engine::GameObject* go = framework::PoolingSystem::Spawn(cell);
            if (!go) continue;
            // The local scale and position are set after parenting, since a pooled cell may still
            // carry values from earlier use.
            go->transform()->SetParent(parent, false);
            go->transform()->SetLocalScale({1, 1, 0});
            go->transform()->SetLocalPosition(
                {pos00.x + pitch * static_cast<float>(x), pos00.y + pitch * static_cast<float>(y), 0});
            columns[static_cast<size_t>(x)].push_back(go);
        }
    return columns;
}

}  // namespace games
