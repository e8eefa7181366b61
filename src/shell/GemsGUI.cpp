#include "shell/GemsGUI.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/ui/Text.h"
#include "shell/Bank.h"

namespace Game {

void GemsGUI::Construct(Bank* b) { bank = b; }

void GemsGUI::Awake() {
    if (!bank) return;
    subscription = bank->OnGemsChanged.Add([this] {
        if (gemsBalance) gemsBalance->text = GeneralNumberText(bank->Gems());
    });
}

void GemsGUI::OnDestroy() {
    if (bank) bank->OnGemsChanged.Remove(subscription);
    subscription = 0;
}

std::string GemsGUI::GeneralNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = fmt::format("{:.15G}", value);
    if (text == "-0") text = "0";
    std::string decimal = ".";
    if (auto* app = Platform::Application::Current()) decimal = app->GetLocalization().Numbers().decimalSeparator;
    // Exponent form as "1.5E+15": at least two exponent digits are written by the C library; drop the padding.
    const auto e = text.find('E');
    if (e != std::string::npos && e + 2 < text.size() && text[e + 2] == '0' && e + 3 < text.size())
        text.erase(e + 2, 1);
    const auto dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, decimal);
    return text;
}

}  // namespace Game
