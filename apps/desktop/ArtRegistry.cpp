/*
 * Keeps drawing functions by sprite name and picks one for each draw. The default constructor
 * delegates to the empty one, which sets the fallback, and then adds the built-in art and icons.
 * Draw tries the cases in order: empty rectangle, empty name, registered function, fallback.
 */
#include "desktop/ArtRegistry.h"

#include <algorithm>

#include "platform/ui/Animator.h"

namespace Desktop {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Sizes are compared first, because std::equal with one end iterator would otherwise read past a
// shorter name.
bool ArtContext::InState(std::string_view name) const {
    return state.size() == name.size() && std::equal(state.begin(), state.end(), name.begin(),
                                                     [](char a, char b) { return Lower(a) == Lower(b); });
}

bool ArtContext::Flag(const std::string& name) const {
    return animator && animator->GetBool(name);
}

ArtRegistry::ArtRegistry() : ArtRegistry(Empty{}) {
    RegisterBuiltInArt(*this);
    RegisterIcon(0, "Gem");
    RegisterIcon(1, "Coin");
    RegisterIcon(2, "Clock");
}

ArtRegistry::ArtRegistry(Empty) : fallback_(&ArtRegistry::DrawRoundedBox) {}

// An empty function is ignored and leaves an earlier picture in place, so Draw never finds one it
// can't call.
void ArtRegistry::Register(std::string name, ArtFunction draw) {
    if (draw)
        art_[std::move(name)] = std::move(draw);
}

bool ArtRegistry::Has(std::string_view name) const {
    return art_.find(name) != art_.end();
}

std::vector<std::string> ArtRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(art_.size());
    for (const auto& [name, draw] : art_)
        names.push_back(name);
    return names;
}

void ArtRegistry::SetFallback(ArtFunction draw) {
    fallback_ = draw ? std::move(draw) : ArtFunction(&ArtRegistry::DrawRoundedBox);
}

void ArtRegistry::Draw(Painter& painter, const ArtContext& context) const {
    if (context.rect.Empty())
        return;
    // Checked before the lookup, so art registered under an empty name is not drawn.
    if (context.sprite.empty()) {
        painter.FillRect(context.rect, Platform::Color::White());
        return;
    }
    if (auto it = art_.find(context.sprite); it != art_.end()) {
        it->second(painter, context);
        return;
    }
    fallback_(painter, context);
}

void ArtRegistry::RegisterIcon(int index, std::string sprite) {
    icons_[index] = std::move(sprite);
}

std::string ArtRegistry::IconSprite(int index) const {
    auto it = icons_.find(index);
    return it == icons_.end() ? std::string() : it->second;
}

void ArtRegistry::DrawRoundedBox(Painter& painter, const ArtContext& context) {
    // The corner radius follows the shorter side: a 100 x 40 box gets 40 * 0.18 = 7.2 pixels.
    painter.FillRoundedRect(context.rect, context.Unit() * 0.18f, Platform::Color::White());
}

}  // namespace Desktop
