/*
 * Plain float value types for 2D and 3D vectors, colours and rectangles. The arithmetic operators
 * return new values, while the compound assignments change the object in place and return it. A
 * Vector2 turns into a Vector3 implicitly with z = 0, and XY goes back by dropping z.
 */
#pragma once

#include <cmath>

namespace Platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // A zero s is not caught: under IEEE floats it gives infinities, or NaN for a component that
    // is itself zero.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Compares components exactly, with no tolerance, and a NaN component makes a vector unequal
    // even to itself. Compare Distance with a small limit where rounding matters.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] Vector2 Normalized() const {
        const float m = Magnitude();
        // (3, 4) has m = 5 and gives (0.6, 0.8). A length of 1e-12 or less, or NaN, gives the zero
        // vector instead of a division, so the result does not have length 1 for every input.
        return m > 1e-12f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from 2 to 6, t = 0.5 gives 4 and t = 1.5 runs on to 8.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Has to stay implicit for a Vector2 to be passed where a Vector3 is taken, as in
    // Matrix4::MultiplyPoint.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] Vector3 Normalized() const {
        const float m = Magnitude();
        // Same cut-off and zero result as in Vector2, with z counted in the length.
        return m > 1e-12f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Starts as opaque white, whereas the vectors start at zero. It has no constructors, so the brace
// lists below depend on the member order r, g, b, a.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    // Alpha is blended on its own and does not weight the other channels: halfway from Clear to
    // White is 0.5 in all four. t is not clamped.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7. 0xFF8000 gives r = 1, g = 128 /
    // 255 (about 0.502) and b = 0. Higher bits are masked off, so alpha comes from the parameter
    // alone.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
};

// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Rect&) const = default;
    [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
    // This is the upper-right corner as long as width and height are not negative.
    [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the shared edge of two touching rectangles
        // is in both. With x = 0 and width = 10, p.x = 10 still passes; a negative width or height
        // contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace Platform
