// Point tests against a collider rectangle in its object's local space.
// SPDX-License-Identifier: MIT
#include "engine/render/BoxCollider2D.h"

#include "engine/GameObject.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 local = gameObject().GetTransform().InverseTransformPoint(world) - offset;
    return local.x >= -size.x * 0.5f && local.x <= size.x * 0.5f && local.y >= -size.y * 0.5f && local.y <= size.y * 0.5f;
}

} // namespace engine
