/*
 * Turns numbers and durations into display text by working on decimal digits. Decompose writes a
 * finite value as its shortest digits and a point position, Round cuts these to a fixed count of
 * fraction digits, and Emit adds sign, separators and suffix. Values that are not finite leave
 * earlier, through NonFinite or, in clock text, AppendClockField. The formatting operations call
 * SetUp first, which fills the shared unit texts; these stay until the run ends or SetTextLookup
 * changes their source.
 */
#include "shell/Formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/Localization.h"
#include "platform/engine/Application.h"
#include "platform/engine/RunStatics.h"

namespace Utilities {
namespace {

// The index is the number of times the value was reduced by 1000, so the order matters and an
// insertion shifts the suffix of all larger numbers.
constexpr std::array<std::string_view, Formatter::TokenCount> kTokens{
    "",  "K", "M",  "B",  "T",  "q",  "Q", "s", "S", "o", "n",  "d",
    "U", "D", "Qt", "Qd", "Sd", "St", "O", "N", "v", "c", "inf"};

// Bounds the fraction part of Fixed's buffer; FormatNumber clamps to it before calling Round.
constexpr int kMaxFractionDigits = 15;
// A double has at most 309 integer digits; one more for a carry out of the top digit.
constexpr int kMaxIntegerDigits = 310;

// A finite number as its shortest round-trip decimal: 0.d1d2...dn x 10^pointPos; no digits for zero.
struct Decimal {
    bool negative = false;
    std::array<char, 32> digits{};
    int count = 0;
    int pointPos = 1;
};

// Without a precision argument to_chars gives the shortest digits that read back as the same F, so
// a float must be passed as a float. For 1005 the text is "1.005e+03", giving the digits 1005,
// exponent 3 and pointPos 4, which reads 0.1005 x 10^4.
template <typename F>
Decimal Decompose(F value) {
    Decimal d;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* p = text;
    const char* const end = result.ptr;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[static_cast<std::size_t>(d.count++)] = *p;
    int exponent = 0;
    if (p < end) {
        ++p;
        const bool negativeExponent = p < end && *p == '-';
        // from_chars does not accept a leading plus, so the sign is stepped over here and applied
        // afterwards.
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        std::from_chars(p, end, exponent);
        if (negativeExponent)
            exponent = -exponent;
    }
    // Zero loses its single digit here and ends with count 0, the form other code tests for; its
    // point position is then fixed at 1.
    while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0')
        --d.count;
    d.pointPos = d.count > 0 ? exponent + 1 : 1;
    return d;
}

// A number rounded to a fixed count of fraction digits: integer digits then fraction digits.
struct Fixed {
    bool negative = false;
    // Left uninitialised: Round writes every digit it reports, and this sits on the stack of every call.
    std::array<char, kMaxIntegerDigits + kMaxFractionDigits + 1> buffer;
    // 0 when rounding carried into the spare first slot, otherwise 1.
    int begin = 0;
    int integerCount = 0;
    int fractionCount = 0;

    [[nodiscard]] const char* Integer() const { return buffer.data() + begin; }
    [[nodiscard]] const char* Fraction() const { return Integer() + integerCount; }
};

// Rounds halves away from zero: on a decimal, that is rounding the magnitude up when the first dropped
// digit is 5 or more.
Fixed Round(const Decimal& d, int fractionDigits) {
    Fixed f;
    // Numbers below 1 still get one integer digit. For 0.05 the only digit is 5 and pointPos is
    // -1, so lead is 1 and offset is -2; source answers '0' for positions outside the digits, and
    // two fraction digits come out as "0.05".
    const int lead = std::max(d.pointPos, 1);
    const int length = lead + fractionDigits;
    const int offset = d.pointPos - lead;
    const auto source = [&d](int i) {
        return i >= 0 && i < d.count ? d.digits[static_cast<std::size_t>(i)] : '0';
    };

    char* out = f.buffer.data() + 1;  // slot 0 takes a carry
    for (int j = 0; j < length; ++j)
        out[j] = source(j + offset);
    // The carry runs from the last kept digit to the left until a digit other than 9 absorbs it.
    // Rounding 9.995 to two digits keeps 999, meets the dropped 5, turns all three into 0 and puts
    // a 1 in slot 0, giving "10.00".
    bool carry = source(length + offset) >= '5';
    for (int j = length - 1; carry && j >= 0; --j) {
        if (out[j] == '9') {
            out[j] = '0';
        } else {
            ++out[j];
            carry = false;
        }
    }
    if (carry) {
        f.buffer[0] = '1';
        f.begin = 0;
        f.integerCount = lead + 1;
    } else {
        f.begin = 1;
        f.integerCount = lead;
    }
    f.fractionCount = fractionDigits;

    // A value that rounds to zero shows no sign, never "-0".
    const char* first = f.Integer();
    const char* last = first + f.integerCount + f.fractionCount;
    f.negative = d.negative && std::any_of(first, last, [](char c) { return c != '0'; });
    return f;
}

std::string Emit(const Fixed& f, std::string_view group, std::string_view decimal, std::string_view suffix) {
    const auto integers = static_cast<std::size_t>(f.integerCount);
    const auto fractions = static_cast<std::size_t>(f.fractionCount);
    // Round gives at least one integer digit, so the subtraction cannot wrap. Seven digits need
    // two separators.
    const std::size_t groups = (integers - 1) / 3;
    std::string text;
    text.reserve((f.negative ? 1 : 0) + integers + groups * group.size() +
                 (fractions > 0 ? decimal.size() + fractions : 0) + suffix.size());
    if (f.negative)
        text += '-';
    const char* digits = f.Integer();
    for (std::size_t i = 0; i < integers; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (integers - i) % 3 == 0)
            text += group;
        text += digits[i];
    }
    if (fractions > 0) {
        text += decimal;
        text.append(f.Fraction(), fractions);
    }
    text += suffix;
    return text;
}

std::string NonFinite(double value, std::string_view suffix) {
    std::string text(std::isnan(value)
                         ? Formatter::NaNText
                         : (value > 0 ? Formatter::PositiveInfinityText : Formatter::NegativeInfinityText));
    text += suffix;
    return text;
}

// The neutral format is static because the function returns a reference. The format is asked for
// on each call and not kept with the unit texts.
const Platform::NumberFormat& CurrentNumbers() {
    static const Platform::NumberFormat neutral;
    Platform::Application* app = Platform::Application::Current();
    return app ? app->GetLocalization().Numbers() : neutral;
}

// A fraction digit "0" at the end is dropped together with the decimal separator.
void DropTrailingZeroTenth(Fixed& f) {
    if (f.fractionCount == 1 && f.Fraction()[0] == '0')
        f.fractionCount = 0;
}

struct UnitTexts {
    bool ready = false;
    std::string seconds;
    std::string minutes;
    std::string hours;
};

UnitTexts& Units() {
    static UnitTexts units;
    return units;
}

// Kept apart from the unit texts, so the reset at the end of a run clears the texts but leaves a
// custom lookup in place.
Formatter::TextLookup& Lookup() {
    static Formatter::TextLookup lookup;
    return lookup;
}

// A custom lookup wins over the running application's localization. The ready flag is set only
// after all three texts are in, so a lookup that throws is tried again at the next call.
const UnitTexts& SetUp() {
    UnitTexts& units = Units();
    if (units.ready)
        return units;

    // The static initializer makes the registration happen once per process, although the texts
    // may be looked up again in later runs.
    static const bool registered = [] {
        // The texts belong to one run: the next run of the application looks them up again.
        Platform::RunStatics::Register([] { Units() = UnitTexts{}; });
        return true;
    }();
    (void)registered;

    if (const Formatter::TextLookup& lookup = Lookup()) {
        units.seconds = lookup(Formatter::SecondsKey);
        units.minutes = lookup(Formatter::MinutesKey);
        units.hours = lookup(Formatter::HoursKey);
        units.ready = true;
    } else if (Platform::Application* app = Platform::Application::Current()) {
        const Platform::Localization& localization = app->GetLocalization();
        units.seconds = localization.Get(Formatter::SecondsKey);
        units.minutes = localization.Get(Formatter::MinutesKey);
        units.hours = localization.Get(Formatter::HoursKey);
        units.ready = true;
    } else {
        // Outside a run there is no table: show the keys, as a missing key does, and keep asking.
        static const UnitTexts keys{false, std::string(Formatter::SecondsKey),
                                    std::string(Formatter::MinutesKey), std::string(Formatter::HoursKey)};
        return keys;
    }
    return units;
}

void AppendClockField(std::string& text, float value) {
    // An infinite timer gives infinite hours, but its remainder is NaN, so minutes and seconds
    // arrive here as NaN and show as 00.
    if (std::isnan(value))
        value = 0;
    if (std::isinf(value)) {
        text += Formatter::PositiveInfinityText;
        return;
    }
    // Expects a whole, non-negative value, as TimeFormat passes. Below 1e9 it fits 32 bits and has
    // at most nine digits, within the ten of the buffer.
    if (value < 1e9f) {
        // Whole and well inside integer range: the common countdown needs no decimal expansion.
        const auto whole = static_cast<std::uint32_t>(value);
        if (whole < 10)
            text += '0';
        char digits[10];
        const auto result = std::to_chars(digits, digits + sizeof digits, whole);
        text.append(digits, result.ptr);
        return;
    }
    const Fixed f = Round(Decompose(value), 0);
    text.append(f.Integer(), static_cast<std::size_t>(f.integerCount));
}

}  // namespace

const std::array<std::string_view, Formatter::TokenCount>& Formatter::Tokens() {
    return kTokens;
}

void Formatter::SetTextLookup(TextLookup lookup) {
    Lookup() = std::move(lookup);
    Units() = UnitTexts{};
}

std::string Formatter::FormatNumber(double value, int fractionDigits) {
    SetUp();
    if (!std::isfinite(value))
        return NonFinite(value, {});
    const Platform::NumberFormat& numbers = CurrentNumbers();
    return Emit(Round(Decompose(value), std::clamp(fractionDigits, 0, kMaxFractionDigits)),
                numbers.groupSeparator, numbers.decimalSeparator, {});
}

std::string Formatter::FormatNumberWithMultiplier(double value) {
    SetUp();
    if (!std::isfinite(value))
        return NonFinite(value, kTokens[0]);

    // Dividing by 1000 while the value is at least 1000 is a shift of the decimal point by three places.
    Decimal d = Decompose(value);
    int counter = 0;
    // 1234567 has pointPos 7, so counter is 2 and pointPos drops to 1: the digits now read
    // 1.234567 and end as "1.23M" with a neutral separator. With pointPos 3 or less the value is
    // below 1000 and keeps counter 0.
    if (!d.negative && d.count > 0 && d.pointPos >= 4) {
        counter = (d.pointPos - 1) / 3;
        d.pointPos -= 3 * counter;
    }

    Fixed f = Round(d, 2);
    // "1.20" -> "1.2", "1.00" -> "1", "10.00" -> "10"; "1.23" and "1.05" stay.
    if (f.Fraction()[1] == '0') {
        f.fractionCount = 1;
        DropTrailingZeroTenth(f);
    }
    const Platform::NumberFormat& numbers = CurrentNumbers();
    // Counters past the table share its last suffix, while the digits were already shifted by the
    // full count.
    return Emit(f, numbers.groupSeparator, numbers.decimalSeparator,
                kTokens[static_cast<std::size_t>(std::min<int>(counter, TokenCount - 1))]);
}

std::string Formatter::FormatNumberWithSpaces(double value) {
    SetUp();
    if (!std::isfinite(value))
        return NonFinite(value, {});
    // Fixed separators, independent of the locale; with no fraction digits the point is not
    // written.
    return Emit(Round(Decompose(value), 0), " ", ".", {});
}

std::string Formatter::FormatSecondsToMinutes(double seconds) {
    const UnitTexts& units = SetUp();
    const Platform::NumberFormat& numbers = CurrentNumbers();
    // NaN fails this comparison and is caught by the minutes check below, while negative infinity
    // enters the branch and is caught inside it.
    if (seconds < 60) {
        if (!std::isfinite(seconds))
            return NonFinite(seconds, units.seconds);
        return Emit(Round(Decompose(seconds), 0), numbers.groupSeparator, {}, units.seconds);
    }

    const double minutes = seconds / 60;
    if (!std::isfinite(minutes))
        return NonFinite(minutes, units.minutes);
    // 90 seconds give 1.5 and keep the decimal; 120 give 2.0, which is written as 2.
    Fixed f = Round(Decompose(minutes), 1);
    DropTrailingZeroTenth(f);
    return Emit(f, numbers.groupSeparator, numbers.decimalSeparator, units.minutes);
}

std::string Formatter::FormatSecondsToHours(double seconds) {
    const UnitTexts& units = SetUp();
    // 5400 seconds pass this test and give 1.5 hours. NaN passes it too and gets the hours text.
    if (seconds < 3600)
        return FormatSecondsToMinutes(seconds);

    const double hours = seconds / 3600;
    if (!std::isfinite(hours))
        return NonFinite(hours, units.hours);
    Fixed f = Round(Decompose(hours), 1);
    DropTrailingZeroTenth(f);
    const Platform::NumberFormat& numbers = CurrentNumbers();
    return Emit(f, numbers.groupSeparator, numbers.decimalSeparator, units.hours);
}

std::string Formatter::TimeFormat(float timer, CSTimeProperty property) {
    SetUp();
    // A timer that is not a number has no time left to show.
    const float t = std::isnan(timer) ? 0.0f : std::max(timer, 0.0f);
    // 3725 seconds split into 1 hour with 125 left, then 2 minutes and 5 seconds. Hours do not
    // wrap at 24. A field left out is not folded into the others: with Minutes and Seconds alone
    // the same timer shows "02:05".
    const float hours = std::floor(t / 3600.0f);
    const float rest = std::fmod(t, 3600.0f);
    const float minutes = std::floor(rest / 60.0f);
    const float seconds = std::floor(std::fmod(rest, 60.0f));

    std::string text;
    const std::pair<CSTimeProperty, float> fields[] = {{CSTimeProperty::Hour, hours},
                                                       {CSTimeProperty::Minutes, minutes},
                                                       {CSTimeProperty::Seconds, seconds}};
    for (const auto& [flag, value] : fields) {
        // With None no field passes and the result is empty.
        if (!HasFlag(property, flag))
            continue;
        if (!text.empty())
            text += ':';
        AppendClockField(text, value);
    }
    return text;
}

}  // namespace Utilities
