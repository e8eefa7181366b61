#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

namespace Platform {

class GameObject;

// Position, rotation (Euler degrees) and scale of a scene object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    [[nodiscard]] GameObject& gameObject() const { return owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    [[nodiscard]] Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    [[nodiscard]] Matrix4 LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    // World rotation as Euler angles: the sum of the chain's angles, which is exact for rotations about one
    // axis (the game's 2D rotations about z).
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    // Product of the chain's scales (exact without skew).
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint(world);
    }

private:
    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace Platform
