/*
 * Turns series of points into one SVG text and, on request, a file. The drawing makes two passes
 * over the series: the first collects the extent of the shared x axis and of the two y axes, the
 * second maps the points to pixels through those extents. In between, the extents are widened
 * until none has zero width, because the mapping divides by it. On a logarithmic left axis the
 * extent and the ticks are held as powers of ten, not as plain values.
 */
#include "simulation/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <fmt/format.h>

namespace Game::Simulation {
namespace {

// Starts inverted, so the first finite value sets both ends and Empty() stays true until then.
struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        // One infinite value would stretch the axis without limit and spoil the mapped
        // coordinates.
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    [[nodiscard]] bool Empty() const { return !(lo <= hi); }
};

// Round tick steps: 1, 2 or 5 times a power of ten, about `count` of them over the range.
std::vector<double> LinearTicks(double lo, double hi, int count) {
    std::vector<double> ticks;
    // A range without width gets a single tick; this also keeps zero and negative numbers away
    // from the logarithm below.
    if (!(hi > lo)) return {lo};
    const double raw = (hi - lo) / count;
    // For 0 to 60 and a count of 8, raw is 7.5 and mag is 1; 1, 2 and 5 are too small, so the step
    // is 10 and the ticks run 0, 10, ... 60.
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (mag * m >= raw) {
            step = mag * m;
            break;
        }
    // Starts at the first multiple of the step not below lo. The tiny slack keeps the last tick
    // when repeated addition lands just above hi.
    for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9; t += step) ticks.push_back(t);
    return ticks;
}

std::string Number(double v) {
    // Zero would otherwise count as a tiny number and print in exponent form.
    if (v == 0) return "0";
    const double a = std::fabs(v);
    if (a >= 1e6 || a < 1e-3) return fmt::format("{:.0e}", v);
    // Tick sums carry rounding errors, so a value within 1e-9 of a whole number prints as that
    // number.
    if (a >= 100 || std::fabs(v - std::round(v)) < 1e-9) return fmt::format("{:.0f}", v);
    return fmt::format("{:.2g}", v);
}

}  // namespace

SvgChart::Series& SvgChart::AddSeries(std::string name, std::string color, bool rightAxis) {
    // Growing a deque at its end does not move its elements, so references returned earlier stay
    // good.
    series_.push_back({std::move(name), std::move(color), rightAxis, {}});
    return series_.back();
}

std::string SvgChart::Escape(const std::string& text) {
    // Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b"
    // becomes "a&lt;b".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string SvgChart::ToSvg() const {
    // The margins hold the labels; at 960 by 540 the plot is 780 by 430. SVG y grows downwards, so
    // bottom is the larger number.
    const double left = 90, right = width - 90.0, top = 50, bottom = height - 60.0;
    Range xr, lr, rr;
    bool hasRight = false;
    for (const auto& s : series_)
        for (const auto& p : s.points) {
            xr.Add(p.x);
            if (s.rightAxis) {
                rr.Add(p.y);
                hasRight = true;
            } else if (!leftLogarithmic || p.y > 0) {
                // The axis works on exponents, so 1000 is recorded as 3.
                lr.Add(leftLogarithmic ? std::log10(p.y) : p.y);
            }
        }
    if (xr.Empty()) xr = {0, 1};
    if (xr.hi == xr.lo) xr.hi = xr.lo + 1;
    if (lr.Empty()) lr = {0, 1};
    if (leftLogarithmic) {
        // Widens to whole decades, at least one: values from 30 to 2000 span exponents 1 to 4, and
        // a lone 100 spans 2 to 3.
        lr.lo = std::floor(lr.lo);
        lr.hi = std::max(lr.lo + 1, std::ceil(lr.hi));
    } else {
        lr.lo = std::min(0.0, lr.lo);
        if (lr.hi == lr.lo) lr.hi = lr.lo + 1;
    }
    if (rr.Empty()) rr = {0, 1};
    rr.lo = std::min(0.0, rr.lo);
    if (rr.hi == rr.lo) rr.hi = rr.lo + 1;

    // These read the ranges by reference and divide by their width, so the adjustments above must
    // come first.
    const auto X = [&](double x) { return left + (x - xr.lo) / (xr.hi - xr.lo) * (right - left); };
    const auto YL = [&](double y) { return bottom - (y - lr.lo) / (lr.hi - lr.lo) * (bottom - top); };
    const auto YR = [&](double y) { return bottom - (y - rr.lo) / (rr.hi - rr.lo) * (bottom - top); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n",
        width, height);
    svg += fmt::format("<text x=\"{}\" y=\"28\" text-anchor=\"middle\" font-size=\"17\">{}</text>\n", width / 2,
                       Escape(title));
    // Grid and axes.
    for (double t : LinearTicks(xr.lo, xr.hi, 8)) {
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#e4e4e4\"/>"
            "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\">{4}</text>\n",
            X(t), top, bottom, bottom + 18, Number(t));
    }
    // One tick per decade up to ten decades; 20 decades ask for 10 ticks and get a step of 2.
    const auto leftTicks = leftLogarithmic ? LinearTicks(lr.lo, lr.hi, std::min(10, static_cast<int>(lr.hi - lr.lo)))
                                           : LinearTicks(lr.lo, lr.hi, 6);
    for (double t : leftTicks) {
        const std::string label = leftLogarithmic ? "1e" + Number(t) : Number(t);
        svg += fmt::format(
            "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#e4e4e4\"/>"
            "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
            left, YL(t), right, left - 6, YL(t) + 4, Escape(label));
    }
    if (hasRight)
        for (double t : LinearTicks(rr.lo, rr.hi, 6))
            svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"start\">{}</text>\n", right + 6, YR(t) + 4,
                               Number(t));
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n", left,
                       top, right - left, bottom - top);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", (left + right) / 2, height - 18,
                       Escape(xLabel));
    svg += fmt::format("<text transform=\"translate(22 {}) rotate(-90)\" text-anchor=\"middle\">{}</text>\n",
                       (top + bottom) / 2, Escape(leftLabel));
    if (hasRight)
        svg += fmt::format("<text transform=\"translate({} {}) rotate(90)\" text-anchor=\"middle\">{}</text>\n",
                           width - 22, (top + bottom) / 2, Escape(rightLabel));
    // Series.
    int legendRow = 0;
    for (const auto& s : series_) {
        std::string path;
        for (const auto& p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            // Must match the filter of the first pass, as zero and negative values have no
            // logarithm.
            if (!s.rightAxis && leftLogarithmic && p.y <= 0) continue;
            const double y = s.rightAxis ? YR(p.y) : YL(leftLogarithmic ? std::log10(p.y) : p.y);
            // Testing the path rather than the index makes the first drawn point the "M", even
            // when earlier points were skipped.
            path += fmt::format("{}{:.1f},{:.1f}", path.empty() ? "M" : " L", X(p.x), y);
        }
        if (!path.empty())
            svg += fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n", path,
                               Escape(s.color));
        // The row advances for a series without drawable points too, so it keeps its legend entry.
        const double ly = top + 16 + 18.0 * legendRow++;
        svg += fmt::format(
            "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"{3}\" stroke-width=\"3\"/>"
            "<text x=\"{4}\" y=\"{5:.1f}\">{6}</text>\n",
            left + 12, ly, left + 36, Escape(s.color), left + 42, ly + 4, Escape(s.name));
    }
    svg += "</svg>\n";
    return svg;
}

bool SvgChart::WriteFile(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToSvg();
    // A failed open ends here as well, since the stream stays in its failed state.
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Game::Simulation
