/*
 * Answers when the scripted player is away, from a list of single or repeating stretches. Parse
 * builds the list from text and rejects the whole of it at the first bad part; ToString writes it
 * back. IsAsleep and NextWake both rest on EndOfCovering, which finds the repetition around a
 * given time. A stretch includes its start but not its end, so the end is already a waking moment
 * unless another stretch covers it.
 */
#include "simulation/SleepSchedule.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "simulation/DurationText.h"

namespace Game::Simulation {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        // The parts are views into the text and live only as long as it does. Empty pieces are
        // kept: "a,,b" gives three parts, and an empty text gives one.
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// Picks the largest unit that divides evenly: 7200 is written in hours, 5400 as 90 minutes, and 90
// stays in seconds.
std::string Compact(double seconds) {
    if (seconds >= 3600 && std::fmod(seconds, 3600) == 0)
        return fmt::format("{}h", seconds / 3600);
    if (seconds >= 60 && std::fmod(seconds, 60) == 0)
        return fmt::format("{}m", seconds / 60);
    return fmt::format("{}s", seconds);
}

}  // namespace

std::optional<SleepSchedule> SleepSchedule::Parse(std::string_view text, std::string* error) {
    const auto fail = [error](std::string message) -> std::optional<SleepSchedule> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    SleepSchedule schedule;
    if (text.empty() || text == "none")
        return schedule;
    for (std::string_view part : Split(text, ',')) {
        std::string_view range = part;
        // Zero marks a stretch that happens once. A period written after @ must be positive, so it
        // cannot be mistaken for that.
        std::optional<double> period = 0.0;
        if (const std::size_t at = part.find('@'); at != std::string_view::npos) {
            range = part.substr(0, at);
            period = DurationText::Parse(part.substr(at + 1));
            if (!period || *period <= 0)
                return fail(fmt::format("\"{}\": the period after @ must be a positive duration", part));
        }
        const std::size_t dash = range.find('-');
        if (dash == std::string_view::npos)
            return fail(fmt::format("\"{}\": a stretch is written START-END", part));
        const auto start = DurationText::Parse(range.substr(0, dash));
        const auto end = DurationText::Parse(range.substr(dash + 1));
        if (!start || !end)
            return fail(fmt::format("\"{}\": START and END must be durations such as 30m or 16h", part));
        if (*end <= *start)
            return fail(fmt::format("\"{}\": the stretch must end after it starts", part));
        // EndOfCovering looks at one repetition only, which is enough as long as repetitions do
        // not overlap. A length equal to the period is allowed and leaves no gap.
        if (*period > 0 && *end - *start > *period)
            return fail(fmt::format("\"{}\": the stretch is longer than its period", part));
        schedule.Add({*start, *end, *period});
    }
    return schedule;
}

std::optional<double> SleepSchedule::EndOfCovering(const Stretch& stretch, double time) {
    if (time < stretch.start)
        return std::nullopt;
    if (stretch.period <= 0)
        return time < stretch.end ? std::optional<double>(stretch.end) : std::nullopt;
    // Finds the last repetition begun by this time. For 16h-24h@24h at 42h, (42 - 16) / 24 rounds
    // down to 1, so it runs from 40h to 48h and the answer is 48h. At 50h the same repetition is
    // over, and nothing covers the time.
    const double repetition = std::floor((time - stretch.start) / stretch.period);
    const double start = stretch.start + repetition * stretch.period;
    const double end = start + (stretch.end - stretch.start);
    return time < end ? std::optional<double>(end) : std::nullopt;
}

bool SleepSchedule::IsAsleep(double time) const {
    for (const Stretch& stretch : stretches)
        if (EndOfCovering(stretch, time))
            return true;
    return false;
}

double SleepSchedule::NextWake(double time) const {
    // Stretches may overlap or follow each other: hop from end to end until none covers the moment. A
    // schedule that covers everything never lets go.
    double moment = time;
    // With 0h-8h and 6h-10h, a start at 1h hops to 8h and then 10h, and the next pass finds no
    // cover. For 0h-1h@1h each end is the next start, so the limit on passes ends the search with
    // infinity.
    for (int hops = 0; hops < 10000; ++hops) {
        bool covered = false;
        for (const Stretch& stretch : stretches) {
            if (const auto end = EndOfCovering(stretch, moment)) {
                moment = *end;
                covered = true;
            }
        }
        if (!covered)
            return moment;
    }
    return kNever;
}

double SleepSchedule::NextSleep(double time) const {
    double next = kNever;
    for (const Stretch& stretch : stretches) {
        double start = stretch.start;
        // A stretch starting exactly now does not count as next. A single one is then over with; a
        // repeating one moves on a period, so 16h-24h@24h asked at 16h gives 40h.
        if (start <= time) {
            if (stretch.period <= 0)
                continue;
            start += (std::floor((time - stretch.start) / stretch.period) + 1) * stretch.period;
        }
        next = std::min(next, start);
    }
    return next;
}

std::string SleepSchedule::ToString() const {
    if (stretches.empty())
        return "none";
    std::string text;
    for (const Stretch& stretch : stretches) {
        if (!text.empty())
            text += ",";
        text += Compact(stretch.start) + "-" + Compact(stretch.end);
        if (stretch.period > 0)
            text += "@" + Compact(stretch.period);
    }
    return text;
}

}  // namespace Game::Simulation
