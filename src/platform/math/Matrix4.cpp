/*
 * Builds, combines and applies 4x4 affine transforms for column vectors, so in a product the
 * right-hand matrix acts first. Each builder starts from the identity that a default Matrix4 holds
 * and overwrites just the cells it needs.
 */
#include "platform/math/Matrix4.h"

#include <cmath>
#include <numbers>

namespace Platform {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::RotationEuler(Vector3 e) {
    const float k = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(e.x * k), sx = std::sin(e.x * k);
    const float cy = std::cos(e.y * k), sy = std::sin(e.y * k);
    const float cz = std::cos(e.z * k), sz = std::sin(e.z * k);
    Matrix4 rx, ry, rz;
    rx.m[1][1] = cx;
    rx.m[1][2] = -sx;
    rx.m[2][1] = sx;
    rx.m[2][2] = cx;
    ry.m[0][0] = cy;
    ry.m[0][2] = sy;
    ry.m[2][0] = -sy;
    ry.m[2][2] = cy;
    rz.m[0][0] = cz;
    rz.m[0][1] = -sz;
    rz.m[1][0] = sz;
    rz.m[1][1] = cz;
    // For e = (0, 0, 90), cz is about 0 and sz is 1, so (1, 0, 0) turns to about (0, 1, 0).
    // Reordering the factors changes the result for mixed angles.
    return ry * rx * rz;
}

// Scaling comes first, so t itself is not scaled: with t.x = 5, s.x = 2 and no rotation, x = 1
// maps to 7.
Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) { return Translation(t) * RotationEuler(e) * Scale(s); }

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    // Adds the translation column, as for w = 1. The bottom row is not read and there is no
    // perspective divide.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    // Leaves out the translation column, so directions and offsets do not move; scale still
    // changes their length.
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A zero scale on one axis makes det 0. The cut-off is absolute: a uniform scale of 1e-7 gives
    // about 1e-21 and also counts as singular.
    if (std::fabs(det) < 1e-20f) return {};
    const float inv = 1.0f / det;
    Matrix4 r;
    // The inverse of the upper 3x3 is its transposed cofactors divided by det.
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t{m[0][3], m[1][3], m[2][3]};
    // The shift has to be undone in the inverted frame: scale 2 with t.x = 6 gives it.x = 3,
    // stored as -3.
    const Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

}  // namespace Platform
