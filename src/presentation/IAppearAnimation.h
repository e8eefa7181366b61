#pragma once
#include <functional>
namespace UI { class IAppearAnimation { public: virtual ~IAppearAnimation() = default; virtual void Appear(std::function<void()> callback = nullptr) = 0; virtual void Disappear(std::function<void()> callback = nullptr) = 0; }; }
