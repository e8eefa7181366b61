#pragma once

namespace Platform {

// A component that wants to hear when its world object is tapped. The object needs a WorldClickable,
// which gives it the area a finger can hit.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

}  // namespace Platform
