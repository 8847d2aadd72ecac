// Placement of a scene object relative to its parent: position, rotation about z, scale.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Matrix2D.h"
#include "engine/Vec3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(owner) {}

    GameObject& Owner() const { return mOwner; }

    Vec3 localPosition{0, 0, 0};
    float localRotationZ = 0.0f; // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Transform* Parent() const;

    // Computed on demand from the parent chain; cheap for the shallow trees a board has.
    Matrix2D LocalMatrix() const { return Matrix2D::TRS(localPosition.XY(), localRotationZ, localScale.XY()); }
    Matrix2D WorldMatrix() const;
    Vec3 Position() const; // world position (z is summed along the chain)
    void SetPosition(Vec3 world);
    float RotationZ() const;
    Vec2 LossyScale() const;

    // Points between this object's local space and the world.
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

private:
    GameObject& mOwner;
};

} // namespace engine
