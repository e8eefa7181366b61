#pragma once

#include "platform/math/Vector.h"

namespace Platform {

// A column-vector 4x4 matrix (m[row][col]) for affine transforms.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    // Euler angles in degrees, applied around z, then x, then y.
    static Matrix4 RotationEuler(Vector3 eulerDegrees);
    static Matrix4 TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s);

    Matrix4 operator*(const Matrix4& o) const;
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const;
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix; identity when it is singular.
    [[nodiscard]] Matrix4 InverseAffine() const;
};

}  // namespace Platform
