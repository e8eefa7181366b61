#pragma once

#include "platform/engine/Component.h"

namespace Platform {

// Size wishes of an object for the layout groups that place it; a negative value means "no wish".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;
};

}  // namespace Platform
