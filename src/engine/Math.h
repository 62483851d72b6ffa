/*
 * Provides plain value types and free helpers that hold no shared state, so each result depends
 * only on its inputs. Operators return new values, and only the compound assignments change their
 * left side. Angles are given in degrees and turned into radians just before the trigonometry.
 * Interpolation differs by place: Mathf::Lerp limits t, while the Lerp of Vector3 and Color does
 * not.
 */
#pragma once
// Small value types shared by the engine and the game: 2D/3D vectors, colours, angle helpers.

#include <algorithm>
#include <cmath>

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, with no tolerance; values that come out of arithmetic may need
    // Mathf::Approximately on each component.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared length: a reach of 5 is tested against
    // 25.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // Vectors no longer than 1e-5 give zero instead of dividing by a length at or near 0. For
        // example, (3, 4) has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {} // NOLINT: implicit like the 2D/3D mix game code expects

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not limited, so values outside 0 to 1 overshoot: from x 0 to x 10 with t 1.5 gives 15.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

struct Color
{
    // The defaults make an opaque white.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t)
    {
        // Alpha is blended like the other channels, and t is not limited, so a t beyond 0 to 1 can
        // push channels out of range.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

namespace Mathf
{
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;

constexpr float Clamp(float v, float lo, float hi)
{
    // Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t)
{
    // Limiting t keeps the result between the two ends: Lerp(0, 10, 1.5) gives 10, where
    // LerpUnclamped gives 15.
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude but has a floor of about 9.5e-7, so
    // comparisons near zero still work. Around 1000 it is about 0.001; between 0 and 5e-7 the
    // floor applies and they count as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

// Rotates v by `degrees` counter-clockwise.
inline Vector2 Rotate(Vector2 v, float degrees)
{
    float r = degrees * Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    // With y up, (1, 0) turned by 90 degrees gives about (0, 1); a negative angle turns clockwise.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace Mathf
