/*
 * Keeps a text label in step with the bank's gem balance: each change event from the bank rewrites
 * the label through the number formatter. Construct has to supply the bank before Awake runs,
 * because Awake subscribes only when a bank is set.
 */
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
    // Negative zero formats as "-0", so the sign is dropped here.
    if (text == "-0") text = "0";
    std::string decimal = ".";
    if (auto* app = Platform::Application::Current()) decimal = app->GetLocalization().Numbers().decimalSeparator;
    // Very large and very small values use the exponent form with at least two digits ("1E+15", "2.5E-07").
    const auto dot = text.find('.');
    // With a comma as separator, 1234.5 becomes "1234,5".
    if (dot != std::string::npos) text.replace(dot, 1, decimal);
    return text;
}

}  // namespace Game
