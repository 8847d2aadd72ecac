// A 2D affine transform (scale, rotation about z, translation) for placing objects.
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

#include "engine/Vec2.h"

namespace engine {

// | a c tx |
// | b d ty |
struct Matrix2D {
    // The defaults are the identity, which Identity() and its empty braces rely on.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    static Matrix2D TRS(Vec2 t, float rotationDeg, Vec2 s) {
        if (rotationDeg == 0.0f) return {s.x, 0, 0, s.y, t.x, t.y}; // most objects: no sine, no cosine
        float r = rotationDeg * 3.14159265358979323846f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    // The product applies o first and this second, so a parent goes on the left.
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    Matrix2D Inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) return Identity();
        float id = 1.0f / det;
        Matrix2D m{d * id, -b * id, -c * id, a * id, 0, 0};
        // Uses the inverted a to d, so those must be filled in first.
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
};

} // namespace engine
