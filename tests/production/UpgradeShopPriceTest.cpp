/*
 * Checks the two static price functions, which need no scene: the cost of a number of levels whose
 * price changes by a constant factor, and the largest number of levels that given coins pay for.
 * Worked examples come first, then factors close to 1, very large sums, unusable figures and a
 * sweep over combinations. A sum too large for a double is expected as DBL_MAX, which counts as a
 * price that cannot be paid. ReferenceSum supplies independently computed values, and Pays states
 * the affordability rule by which the sweep tests each maximum against the price of one level
 * more.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "production/UpgradeShop.h"

using Game::Shop::UpgradeShop;

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The sum p + p b + ... + p b^(n-1) in extended precision, for comparison.
long double ReferenceSum(double price, double factor, std::int32_t n) {
    using L = long double;
    // A price of zero is answered here because its logarithm, needed further down, would be minus
    // infinity.
    if (n <= 0 || price == 0)
        return 0;
    const L p = price;
    // Widening before the subtraction keeps the small difference of a factor next to 1, and log1p
    // and expm1 then work on that difference without cancelling its digits.
    const L x = static_cast<L>(factor) - 1;
    if (x == 0)
        return p * n;
    // y is the logarithm of b^n, so expm1(y) is b^n - 1: for a price of 100, a factor of 2 and 3
    // levels it is 7, and dividing by x = 1 gives 700.
    const L y = static_cast<L>(n) * std::log1p(x);
    // With falling prices y and x are both negative, so their quotient is positive and cannot
    // overflow. A factor of 0 makes y minus infinity, expm1 returns -1 and the sum is the first
    // price alone.
    if (x < 0)
        return p * (std::expm1(y) / x);
    // e^y itself may be too large even for the wider type, so for large y the logarithm of e^y - 1
    // is taken as y + log(1 - e^-y), which never forms e^y.
    const L logExpm1 = y > 50 ? y + std::log1p(-std::exp(-y)) : std::log(std::expm1(y));
    const L logSum = std::log(p) + logExpm1 - std::log(x);
    // The cut returns infinity before exp would overflow an 80-bit long double, whose limit lies
    // near e^11356. DBL_MAX is only about e^710, so such sums are far beyond the cap in any case.
    return logSum > 11000 ? std::numeric_limits<L>::infinity() : std::exp(logSum);
}

// DBL_MAX stands for a sum that cannot be paid, so even DBL_MAX or infinite coins do not cover it.
// NaN on either side fails a comparison and pays nothing.
bool Pays(double coins, double price) {
    return price < DBL_MAX && price <= coins;
}

TEST(UpgradeShopPrice, TheWorkedExamples) {
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 2, 0), 0);
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 2, 1), 100);
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 2, 2), 300);
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 2, 3), 700);
    // 750 lies between the 700 of three levels and the 1500 of four. The limit of kIntMax leaves
    // the coins as the only bound.
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, 750, kIntMax), 3);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, 700, kIntMax), 3);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, 699.99, kIntMax), 2);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, 99.99, kIntMax), 0);

    // A factor of exactly 1 is the linear limit of the series.
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 1, 7), 700);
    // 750 / 100 is 7.5, and the half level is dropped.
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 1, 750, kIntMax), 7);
    // Falling prices: 100 + 50 + 25; coins that cover the whole series pay for every level allowed.
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 0.5, 3), 175);
    // Four levels cost 187.5 and five 193.75, so 190 pays for four. The endless series adds up to
    // 100 / (1 - 0.5) = 200, which is why 200 coins reach any limit.
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 0.5, 190, kIntMax), 4);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 0.5, 200, 1000), 1000);
    // A factor of 0 makes every level after the first free.
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 0, 50), 100);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 0, 100, 50), 50);
    // The free levels lie behind the first one, so coins that miss its price by one buy none of
    // them.
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 0, 99, 50), 0);
}

TEST(UpgradeShopPrice, NearAFactorOfOneTheSumLosesNoDigits) {
    // The single-precision neighbours of 1 differ from it by about 1e-7. Computing b^n - 1
    // directly would lose about seven digits there, far more than the tolerance of 1e-12 allows.
    for (const float factor : {std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f), 1.0001f, 0.9999f}) {
        for (const std::int32_t n : {2, 3, 10, 1000, 100000, 10000000, kIntMax}) {
            const long double expected = ReferenceSum(123.456, factor, n);
            const double actual = UpgradeShop::PriceForLevels(123.456, factor, n);
            // This branch is taken for 1.0001 at the largest count, where the growth passes
            // e^200000 and the capped value is expected.
            if (expected > static_cast<long double>(DBL_MAX))
                EXPECT_EQ(actual, DBL_MAX) << factor << " n=" << n;
            else
                EXPECT_NEAR(static_cast<long double>(actual) / expected, 1.0L, 1e-12L)
                    << factor << " n=" << n;
        }
    }
}

TEST(UpgradeShopPrice, SumsBeyondTheDirectFormAreStillComputed) {
    // 2^1100 overflows on its own, the sum 1e-300 (2^1100 - 1) does not.
    const double price = UpgradeShop::PriceForLevels(1e-300, 2, 1100);
    // The subtracted 1 is negligible beside 2^1100, so scaling the price by that power is an
    // accurate expected value, about 1.4e31.
    EXPECT_NEAR(price / std::ldexp(1e-300, 1100), 1.0, 1e-12);
    // 1e300 * (2^30 - 1) is about 1.07e309, above the largest double of about 1.8e308.
    EXPECT_EQ(UpgradeShop::PriceForLevels(1e300, 2, 30), DBL_MAX);
    EXPECT_EQ(UpgradeShop::PriceForLevels(1, 1.15f, kIntMax), DBL_MAX);
    EXPECT_EQ(UpgradeShop::PriceForLevels(DBL_MAX, 1, 2), DBL_MAX);
    EXPECT_EQ(UpgradeShop::PriceForLevels(1e300, FLT_MAX, 2), DBL_MAX);
    // One level costs the base price whatever the factor is, so an infinite factor may only show
    // from the second level on.
    EXPECT_EQ(UpgradeShop::PriceForLevels(1, kInf, 1), 1);
    EXPECT_EQ(UpgradeShop::PriceForLevels(1, kInf, 2), DBL_MAX);
    EXPECT_EQ(UpgradeShop::PriceForLevels(kInf, 2, 1), DBL_MAX);
}

TEST(UpgradeShopPrice, BrokenFiguresSellNothing) {
    for (const double price : {kNaN, -1.0, -DBL_MAX}) {
        EXPECT_EQ(UpgradeShop::PriceForLevels(price, 2, 3), DBL_MAX) << price;
        EXPECT_EQ(UpgradeShop::MaxAffordableLevels(price, 2, 1e300, kIntMax), 0) << price;
    }
    // A negative factor would make prices alternate in sign, so it is treated like NaN: the price
    // is the cap and nothing can be bought.
    for (const double factor : {kNaN, -0.5, -2.0}) {
        EXPECT_EQ(UpgradeShop::PriceForLevels(100, factor, 3), DBL_MAX) << factor;
        EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, factor, 1e300, kIntMax), 0) << factor;
    }
    for (const double coins : {kNaN, -1.0, -kInf})
        EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, coins, kIntMax), 0) << coins;
    // A negative count is an empty purchase and costs 0, unlike a broken price or factor, which
    // gives DBL_MAX.
    EXPECT_EQ(UpgradeShop::PriceForLevels(100, 2, -5), 0);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, 1e300, 0), 0);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(100, 2, 1e300, -7), 0);
    // Free levels: as many as allowed.
    EXPECT_EQ(UpgradeShop::PriceForLevels(0, 2, 1000), 0);
    EXPECT_EQ(UpgradeShop::MaxAffordableLevels(0, 2, 0, 40), 40);
}

// Across the whole range of prices, factors (as configured, in single precision) and coins: the maximum
// is within [0, limit], affordable, and one more level is not; every count has a finite price that is
// never negative, never falls as the count grows, and matches the extended-precision sum.
TEST(UpgradeShopPrice, TheClosedFormsHoldAcrossTheWholeRange) {
    const std::vector<double> prices{1e-300, 1e-5, 1, 100, 1e38, 1e150, 1e300, DBL_MAX / 2, DBL_MAX, 0};
    const std::vector<float> factors{1.15f,
                                     2.0f,
                                     1.0f,
                                     std::nextafter(1.0f, 2.0f),
                                     std::nextafter(1.0f, 0.0f),
                                     1.0001f,
                                     10.0f,
                                     0.5f,
                                     0.999f,
                                     0.0f,
                                     1e30f,
                                     FLT_MAX};
    const std::vector<double> coinsList{0, 1, 99.999, 100, 750, 1e38, 1e200, 1e300, DBL_MAX, kInf};
    const std::vector<std::int32_t> limits{kIntMax, kIntMax - 1000, 5, 1, 0};
    // The counts must stay in ascending order, because each price is compared with the one before
    // it.
    const std::vector<std::int32_t> counts{1, 2, 3, 10, 1000, 1000000, 1000000000, kIntMax};

    int checked = 0;
    for (const double p : prices) {
        for (const float factor : factors) {
            const double b = factor;
            double previous = 0;
            for (const std::int32_t n : counts) {
                const double price = UpgradeShop::PriceForLevels(p, b, n);
                ASSERT_TRUE(std::isfinite(price)) << p << " " << b << " n=" << n;
                ASSERT_GE(price, 0) << p << " " << b << " n=" << n;
                EXPECT_GE(price, previous) << p << " " << b << " n=" << n;
                previous = price;
                const long double expected = ReferenceSum(p, b, n);
                // Within 1e-12 of DBL_MAX rounding decides whether the sum is capped, so neither
                // branch checks sums in that narrow band. A sum of zero is left out of the ratio
                // below, which would divide by it.
                if (expected >= static_cast<long double>(DBL_MAX) * (1 + 1e-12L)) {
                    EXPECT_EQ(price, DBL_MAX) << p << " " << b << " n=" << n;
                } else if (expected > 0 && expected < static_cast<long double>(DBL_MAX) * (1 - 1e-12L)) {
                    EXPECT_NEAR(static_cast<long double>(price) / expected, 1.0L, 1e-12L)
                        << p << " " << b << " n=" << n;
                }
            }
            for (const double coins : coinsList) {
                for (const std::int32_t limit : limits) {
                    const std::int32_t levels = UpgradeShop::MaxAffordableLevels(p, b, coins, limit);
                    ASSERT_GE(levels, 0) << p << " " << b << " " << coins << " " << limit;
                    ASSERT_LE(levels, limit) << p << " " << b << " " << coins << " " << limit;
                    const double price = UpgradeShop::PriceForLevels(p, b, levels);
                    EXPECT_TRUE(levels == 0 || Pays(coins, price))
                        << p << " " << b << " " << coins << " " << limit << " -> " << levels;
                    // Below the limit the coins must be what stopped the count, so one more level
                    // has to be unaffordable. The test against the limit also keeps levels + 1
                    // from overflowing.
                    if (levels < limit) {
                        EXPECT_FALSE(Pays(coins, UpgradeShop::PriceForLevels(p, b, levels + 1)))
                            << p << " " << b << " " << coins << " " << limit << " -> " << levels;
                    }
                    ++checked;
                }
            }
        }
    }
    // The product of the four list sizes, 6000, proves that no combination was skipped; it has to
    // change with the lists.
    EXPECT_EQ(checked, 10 * 12 * 10 * 5);
}

}  // namespace
