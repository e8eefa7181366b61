#pragma once

#include <deque>
#include <string>
#include <vector>

namespace Game::Simulation {

// A small line chart written as SVG: one shared x axis, a left y axis (linear or logarithmic) and an
// optional right y axis, each with its own series.
class SvgChart {
public:
    struct Point {
        double x;
        double y;
    };
    struct Series {
        std::string name;
        std::string color;  // any SVG colour, e.g. "#e0a030"
        bool rightAxis = false;
        std::vector<Point> points;
    };

    std::string title;
    std::string xLabel;
    std::string leftLabel;
    std::string rightLabel;
    bool leftLogarithmic = false;
    int width = 960;
    int height = 540;

    // The reference stays valid while the chart lives, whatever series are added after it.
    Series& AddSeries(std::string name, std::string color, bool rightAxis = false);
    [[nodiscard]] std::string ToSvg() const;
    // Returns false (and the reason) when the file cannot be written.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

    // Text safe inside SVG markup.
    [[nodiscard]] static std::string Escape(const std::string& text);

private:
    std::deque<Series> series_;
};

}  // namespace Game::Simulation
