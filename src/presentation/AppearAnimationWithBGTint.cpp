#include "presentation/AppearAnimationWithBGTint.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace UI {

using Platform::Color;
using Platform::Ease;
using Platform::Tween;

void AppearAnimationWithBGTint::Awake() {
    TakeNormalColor();
}

void AppearAnimationWithBGTint::TakeNormalColor() {
    if (normalBgColorTaken || !bg)
        return;
    normalBgColor = bg->color;
    normalBgColorTaken = true;
}

void AppearAnimationWithBGTint::Appear(Callback callback) {
    // An object that starts inactive is woken only later; its colour must still be read before any fade.
    TakeNormalColor();
    if (appearAnimation) {
        appearAnimation->Appear(std::move(callback));
    } else {
        Platform::Log::Error("AppearAnimationWithBGTint on '{}' has no inner animation", gameObject().name());
        if (callback)
            callback();
    }
    if (!bg)
        return;
    bg->gameObject().SetActive(true);
    Tint(normalBgColor, Ease::Type::Linear, nullptr);
}

void AppearAnimationWithBGTint::Disappear(Callback callback) {
    TakeNormalColor();
    if (appearAnimation) {
        appearAnimation->Disappear(std::move(callback));
    } else {
        Platform::Log::Error("AppearAnimationWithBGTint on '{}' has no inner animation", gameObject().name());
        if (callback)
            callback();
    }
    if (!bg)
        return;
    Tint(Color::Clear(), Ease::Type::InExpo, [this] { ResetView(); });
}

void AppearAnimationWithBGTint::Tint(Color to, Ease::Type ease, Callback onEnd) {
    tween.Kill();
    Platform::Image* image = bg;
    // Linked to this component (whose ResetView may run at the end) and to the background's object, so
    // the fade dies with either.
    tween = Tween::ColorTo([image] { return image->color; }, [image](Color c) { image->color = c; }, to,
                           tintDuration)
                .SetEase(ease)
                .SetTarget(image)
                .SetLink(*this)
                .SetLink(image->gameObject())
                .OnComplete(std::move(onEnd));
}

void AppearAnimationWithBGTint::ResetView() {
    tween.Kill();
    if (!bg)
        return;
    bg->color = Color::Clear();
    bg->gameObject().SetActive(false);
}

}  // namespace UI
