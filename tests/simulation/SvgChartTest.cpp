/*
 * Renders charts to SVG text and then reads that text back with searches and regular expressions.
 * One test fills two series and checks escaping, the number of paths, the position of their points
 * and the tick labels. The other renders a chart without any series.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "simulation/SvgChart.h"

using Game::Simulation::SvgChart;

TEST(SvgChart, DrawsEachSeriesAsAPathInsideThePlotAndEscapesTexts) {
    SvgChart chart;
    chart.title = "Coins <per> second & floors";
    chart.leftLogarithmic = true;
    // Both series are taken before either is filled, as a report does.
    auto& coins = chart.AddSeries("coins/s", "#e0a030");
    // The reference to the first series has to stay valid across this call, because its points are
    // added through it afterwards.
    auto& floors = chart.AddSeries("floors", "#3070c0", true);
    // The values run from 10^0 at hour 0 to 10^6 at hour 24, which is where the 1e6 label checked
    // at the end comes from.
    for (int h = 0; h <= 24; ++h) coins.points.push_back({static_cast<double>(h), std::pow(10.0, h / 4.0)});
    coins.points.push_back({25, 0});  // no place on a logarithmic axis: skipped, not drawn at -infinity
    floors.points = {{0, 1}, {12, 8}, {24, 15}};
    const std::string svg = chart.ToSvg();

    EXPECT_NE(svg.find("Coins &lt;per&gt; second &amp; floors"), std::string::npos);
    EXPECT_EQ(svg.find("<per>"), std::string::npos);
    std::smatch m;
    std::string rest = svg;
    int paths = 0;
    const std::regex pathRe("<path d=\"([^\"]*)\"");
    while (std::regex_search(rest, m, pathRe)) {
        ++paths;
        // Every point lies inside the plot area.
        const std::regex pointRe("([0-9.]+),([0-9.]+)");
        std::string d = m[1];
        std::smatch p;
        int points = 0;
        while (std::regex_search(d, p, pointRe)) {
            ++points;
            const double x = std::stod(p[1]), y = std::stod(p[2]);
            // The limits leave a plot area from 90 to 870 across and from 50 to 480 down. The
            // small allowance covers rounding in the printed numbers.
            EXPECT_GE(x, 90 - 1e-6);
            EXPECT_LE(x, 960 - 90 + 1e-6);
            EXPECT_GE(y, 50 - 1e-6);
            EXPECT_LE(y, 540 - 60 + 1e-6);
            d = p.suffix();
        }
        // The shorter series has three points, so losing one of them fails here.
        EXPECT_GT(points, 2);
        rest = m.suffix();
    }
    EXPECT_EQ(paths, 2);
    EXPECT_NE(svg.find("1e6"), std::string::npos) << "logarithmic ticks are labelled as powers of ten";
}

TEST(SvgChart, AnEmptyChartIsStillAValidDocument) {
    SvgChart chart;
    const std::string svg = chart.ToSvg();
    // A reverse search from position 0 can match only at the very start, so nothing may precede
    // the svg tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}
