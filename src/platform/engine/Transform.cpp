/*
 * Derives world values from the local ones by walking up the parent chain on every call; nothing
 * is cached, so moving a parent takes effect at once.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace Platform {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    // The local matrix applies first, then the parent's, so the order of the product matters.
    const Matrix4 local = Matrix4::TRS(localPosition_, localEuler_, localScale_);
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->WorldToLocalMatrix().MultiplyPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    const Transform* p = parent();
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
    const Transform* p = parent();
    // Inverse of eulerAngles: under a parent at 30 degrees, a world angle of 90 is stored as 60.
    localEuler_ = p ? world - p->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace Platform
