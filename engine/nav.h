#pragma once
// Navigation on the XY plane: a mesh built with Recast over a rectangle, from the
// colliders that count as obstacles, and agents that walk it with Detour path queries.
//
// A surface takes its obstacles from one of two sources. From colliders (the usual
// one): a collider is an obstacle when its object has a NavMeshObstacle2D, or when it
// is a solid collider on one of the surface's obstacle layers; the colliders are read
// as physics holds them, so game code that has just moved or made some waits for the
// physics step before building. From obstacle shapes: each active NavMeshObstacle2D's
// own box or circle, read from its transform at once. Agents take the obstacle
// clearance of the surface (its agent radius). A point off the mesh or inside an
// obstacle stands for the nearest reachable point.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// Marks its object as an obstacle of navigation meshes: its colliders for surfaces
// built from colliders, its own shape for surfaces built from obstacle shapes.
class NavMeshObstacle2D : public Component {
public:
    // The shape in the object's local space (its scale and rotation apply): a box of
    // Size around Center, or a circle of Radius around Center when Radius > 0.
    Vector2 Center{0, 0};
    Vector2 Size{1, 1};
    float Radius = 0;

    void OnEnable() override;
    void OnDisable() override;
};

struct NavMeshData;

class NavMeshSurface2D : public Component {
public:
    NavMeshSurface2D();
    ~NavMeshSurface2D() override;

    // The rectangle, centred at the object's position plus Center.
    Vector2 Center{0, 0};
    Vector2 Size{10, 10};
    float CellSize = 0.1f;
    // Clearance kept from obstacles and from the rectangle's edges.
    float AgentRadius = 0.5f;
    // Layers whose solid colliders count as obstacles (bits of object layers).
    int ObstacleLayers = 0;
    // The geometry source: colliders (true) or the obstacles' own shapes (false).
    bool GeometryFromColliders = true;

    // Builds the mesh now from the obstacles as they stand (code-made moves included).
    // A build that fails (bad settings, no walkable ground left) keeps the mesh there
    // was, so agents never lose their way because of one bad layout.
    bool BuildNavMesh();
    // Builds it after the next physics step; requests before then make one rebuild.
    void RequestRebuild();
    bool RebuildPending() const { return pending_; }
    bool HasNavMesh() const;
    // Bumped by every build that made a mesh.
    unsigned MeshVersion() const { return version_; }
    int PolygonCount() const;
    Rect Area() const;

    // The nearest point of the mesh to `p` (false without a mesh).
    bool SamplePosition(Vector2 p, Vector2& out) const;
    // Corners of the path from `from` (put on the mesh) to the nearest reachable point
    // of `to`; the first corner is the start on the mesh.
    bool CalculatePath(Vector2 from, Vector2 to, std::vector<Vector2>& corners) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Ground;
    std::unique_ptr<NavMeshData> data_;
    // The walkable cells of the bare rectangle, kept from build to build.
    std::unique_ptr<Ground> ground_;
    bool pending_ = false;
    unsigned version_ = 0;
};

class NavMeshAgent : public Component {
public:
    float Speed = 3.5f;         // world units per second; 0 stands still
    float Acceleration = 8;
    float AngularSpeed = 120;   // the turning of 3D facing (UpdateRotation)
    float StoppingDistance = 0;
    float Radius = 0.5f;
    bool AutoBraking = true;
    // 3D facing about the mesh's up axis: off on the 2D plane.
    bool UpdateRotation = false;
    bool UpdateUpAxis = false;
    // The 2D rotation mode: turns the transform about z so its up axis faces the next
    // corner of the path, at TurnRate degrees per second (0: no turning).
    bool Rotate2D = false;
    float TurnRate = 120;
    void SetRotation2D(float degreesPerSecond) {
        Rotate2D = true;
        TurnRate = degreesPerSecond;
    }

    // False when the point is not finite or no mesh is there yet (the destination is
    // kept and walked to once a mesh exists).
    bool SetDestination(Vector2 target);
    Vector2 Destination() const { return destination_; }
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool s);
    Vector2 Velocity() const { return velocity_; }
    float RemainingDistance() const { return remaining_; }
    bool HasPath() const { return hasPath_; }
    void ResetPath();
    // Moves the agent to the nearest mesh point of `p` at once, dropping its path.
    bool Warp(Vector2 p);
    const std::vector<Vector2>& PathCorners() const { return corners_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    NavMeshSurface2D* Surface() const;
    bool Plan(NavMeshSurface2D* s, Vector2 from);
    Vector2 destination_{};
    // What the path in corners_ was made from, so a plan asked for twice in a frame
    // (the destination set, then the step) is made once.
    Vector2 plannedFrom_{}, plannedTo_{};
    const NavMeshSurface2D* plannedOn_ = nullptr;
    unsigned plannedVersion_ = 0;
    bool planFresh_ = false;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    float speed_ = 0;
    float remaining_ = 0;
    Vector2 velocity_{};
    std::vector<Vector2> corners_;
};

// Runs the rebuilds asked for, after the physics step.
class NavSystem : public System {
public:
    void OnFixedStep() override;
    int Order() const override { return 10; }
    std::vector<NavMeshSurface2D*> Surfaces;
    std::vector<NavMeshObstacle2D*> Obstacles;  // active and enabled, oldest first
};

}  // namespace engine
