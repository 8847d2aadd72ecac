// World placement computed from the parent chain.
// SPDX-License-Identifier: MIT
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

// Works out world values by walking from an object up through its parents at every call. Nothing
// is cached, so a changed local field shows at once, and the cost grows with depth.
Transform* Transform::Parent() const {
    GameObject* p = mOwner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

Matrix2D Transform::WorldMatrix() const {
    Matrix2D m = LocalMatrix();
    // Each parent multiplies from the left, so a point meets the object's own matrix first and the
    // root's last.
    for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    Matrix2D m = WorldMatrix();
    float z = localPosition.z;
    for (Transform* p = Parent(); p; p = p->Parent()) z += p->localPosition.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vec2 local = p->InverseTransformPoint(world.XY());
    // Z is a plain sum along the chain: world z 7 under a parent at z 5 stores 2.
    localPosition = {local.x, local.y, world.z - p->Position().z};
}

float Transform::RotationZ() const {
    float r = localRotationZ;
    for (Transform* p = Parent(); p; p = p->Parent()) r += p->localRotationZ;
    return r;
}

Vec2 Transform::LossyScale() const {
    Vec2 s = localScale.XY();
    for (Transform* p = Parent(); p; p = p->Parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

} // namespace engine
