/*
 * Checks the curve pairs that turn a position from 0 to 1 into a parameter value and back. The
 * tests run by CurvePairTest take each pair from kPairs and check the ends, the limiting and the
 * round trip. The plain tests then pin the actual shape with worked values, since a pair could
 * invert itself perfectly and still have the wrong curve. All functions share one signature,
 * start, end and operand, so a single pointer type serves both directions.
 */
#include "core/RangeCurves.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelmarund;

namespace
{
using Curve = float (*) (float, float, float);

// One curve with its inverse. map takes a position and gives a value, unmap takes a value and
// gives a position.
struct CurvePair
{
    const char* name;
    Curve map;
    Curve unmap;
    // Selects a range symmetric around zero in the parameterised tests, so that the centre of the
    // curve falls on the value 0.
    bool bipolar;
};

const CurvePair kPairs[] = {
    { "linear", kelmarundLinearMapFunction, kelmarundLinearUnMapFunction, false },
    { "quadratic", kelmarundQuadraticMapFunction, kelmarundQuadraticUnMapFunction, false },
    { "cubic", kelmarundCubicMapFunction, kelmarundCubicUnMapFunction, false },
    { "bipolarQuadratic", kelmarundBipolarQuadraticMapFunction, kelmarundBipolarQuadraticUnMapFunction, true },
    { "bipolarCubic", kelmarundBipolarCubicMapFunction, kelmarundBipolarCubicUnMapFunction, true },
};

// GoogleTest finds this overload through the argument's namespace and prints the name on failure
// instead of the raw bytes of the struct.
void PrintTo (const CurvePair& pair, std::ostream* os)
{
    *os << pair.name;
}

using CurvePairTest = testkit::CaseTest<CurvePair>;

// Fractions of the range, (value - start) / (end - start), at positions 0.25, 0.5 and 0.75.
TEST (RangeCurves, FractionsOfTheRangeAtQuarterPositions)
{
    struct Row
    {
        Curve map;
        float at25, at50, at75;
    };

    // At 0.75 the cubic curve gives 0.75^3 = 0.421875. The bipolar curves bend the distance from
    // the middle: at 0.25 that is half of the lower side, so quadratic gives 0.5 - 0.5 * 0.5^2 =
    // 0.375 and cubic 0.5 - 0.5 * 0.5^3 = 0.4375.
    const Row rows[] = {
        { kelmarundLinearMapFunction, 0.25f, 0.5f, 0.75f },
        { kelmarundQuadraticMapFunction, 0.0625f, 0.25f, 0.5625f },
        { kelmarundCubicMapFunction, 0.015625f, 0.125f, 0.421875f },
        { kelmarundBipolarQuadraticMapFunction, 0.375f, 0.5f, 0.625f },
        { kelmarundBipolarCubicMapFunction, 0.4375f, 0.5f, 0.5625f },
    };

    for (const auto& row : rows)
    {
        // Undoes the range from -100 to 100: a value of -25 becomes 75 / 200 = 0.375.
        const auto fraction = [&] (float position)
        { return (row.map (-100.0f, 100.0f, position) + 100.0f) / 200.0f; };
        EXPECT_FLOAT_EQ (fraction (0.25f), row.at25);
        EXPECT_FLOAT_EQ (fraction (0.5f), row.at50);
        EXPECT_FLOAT_EQ (fraction (0.75f), row.at75);
    }
}

TEST_P (CurvePairTest, EndsAndOutOfRangeInputs)
{
    const auto& pair = GetParam();
    const float start = pair.bipolar ? -180.0f : 0.1f;
    const float end = pair.bipolar ? 180.0f : 1000.0f;

    // The ends are compared exactly, without a tolerance, so rounding in start + (end - start)
    // must not show there.
    EXPECT_EQ (pair.map (start, end, 0.0f), start);
    EXPECT_EQ (pair.map (start, end, 1.0f), end);
    EXPECT_EQ (pair.map (start, end, 1.5f), end);

    EXPECT_EQ (pair.unmap (start, end, start), 0.0f);
    // Values outside the range are limited before the root is taken; below the start the offset
    // would be negative.
    EXPECT_EQ (pair.unmap (start, end, start - 50.0f), 0.0f);
    EXPECT_EQ (pair.unmap (start, end, end), 1.0f);
    EXPECT_EQ (pair.unmap (start, end, end + 50.0f), 1.0f);
}

TEST_P (CurvePairTest, UnmapInvertsMapOverTheWholeRange)
{
    const auto& pair = GetParam();
    const float start = pair.bipolar ? -100.0f : 20.0f;
    const float end = pair.bipolar ? 100.0f : 800.0f;

    for (int step = 0; step <= 100; ++step)
    {
        const float position = (float) step / 100.0f;
        // The cubic curve is almost flat near 0: at position 0.01 the value is only 780 * 0.000001
        // = 0.00078 above 20. Rounding that value to a float moves the recovered position
        // slightly, hence the tolerance.
        EXPECT_NEAR (pair.unmap (start, end, pair.map (start, end, position)), position, 2.0e-4f) << "position " << position;
    }
}

// Runs every CurvePairTest once per row, so a pair added to kPairs gets both tests without further
// code.
INSTANTIATE_TEST_SUITE_P (AllPairs, CurvePairTest, testing::ValuesIn (kPairs), testkit::ByName());

TEST (RangeCurves, BipolarPairsMeetTheMidpointExactly)
{
    // The middle has to be exactly zero: the bipolar texts put a sign on any other value, and a
    // tiny remainder would show as "+ 0.0 %".
    EXPECT_EQ (kelmarundBipolarQuadraticMapFunction (-100.0f, 100.0f, 0.5f), 0.0f);
    EXPECT_EQ (kelmarundBipolarQuadraticUnMapFunction (-100.0f, 100.0f, 0.0f), 0.5f);
    EXPECT_EQ (kelmarundBipolarCubicMapFunction (-100.0f, 100.0f, 0.5f), 0.0f);
    EXPECT_EQ (kelmarundBipolarCubicUnMapFunction (-100.0f, 100.0f, 0.0f), 0.5f);
    EXPECT_EQ (kelmarundBipolarQuadraticMapFunction (-180.0f, 180.0f, 0.5f), 0.0f);
}

// The product's own ranges, as the parameters use them.
TEST (RangeCurves, ValuesOnTheProductRanges)
{
    struct Row
    {
        const char* what;
        Curve curve;
        float start, end, operand, expected;
    };

    // The operand is a position in the map rows and a value in the unmap rows. Time at 0.5 is 0.1
    // + 999.9 * 0.125 = 125.0875. Stereo at 90 is half of the upper side, so its position is 0.5 +
    // 0.5 * sqrt (0.5), about 0.85355.
    const Row rows[] = {
        { "time cubic map 0.5", kelmarundCubicMapFunction, 0.1f, 1000.0f, 0.5f, 125.0875f },
        { "time cubic map 0.25", kelmarundCubicMapFunction, 0.1f, 1000.0f, 0.25f, 15.723438f },
        { "time cubic map 0.75", kelmarundCubicMapFunction, 0.1f, 1000.0f, 0.75f, 421.93283f },
        { "time cubic unmap 250", kelmarundCubicUnMapFunction, 0.1f, 1000.0f, 250.0f, 0.62989753f },
        { "high-pass quadratic map 0.5", kelmarundQuadraticMapFunction, 20.0f, 800.0f, 0.5f, 215.0f },
        { "high-pass quadratic unmap 100", kelmarundQuadraticUnMapFunction, 20.0f, 800.0f, 100.0f, 0.32025632f },
        { "output quadratic unmap 100", kelmarundQuadraticUnMapFunction, 0.0f, 200.0f, 100.0f, 0.70710677f },
        { "depth bipolar quadratic map 0.25", kelmarundBipolarQuadraticMapFunction, -100.0f, 100.0f, 0.25f, -25.0f },
        { "depth bipolar quadratic map 0.75", kelmarundBipolarQuadraticMapFunction, -100.0f, 100.0f, 0.75f, 25.0f },
        { "depth bipolar quadratic unmap 25", kelmarundBipolarQuadraticUnMapFunction, -100.0f, 100.0f, 25.0f, 0.75f },
        { "stereo bipolar quadratic map 0.25", kelmarundBipolarQuadraticMapFunction, -180.0f, 180.0f, 0.25f, -45.0f },
        { "stereo bipolar quadratic unmap 90", kelmarundBipolarQuadraticUnMapFunction, -180.0f, 180.0f, 90.0f, 0.8535534f },
        { "bipolar cubic map 0.25", kelmarundBipolarCubicMapFunction, -100.0f, 100.0f, 0.25f, -12.5f },
        { "bipolar cubic map 0.75", kelmarundBipolarCubicMapFunction, -100.0f, 100.0f, 0.75f, 12.5f },
        { "frequency cubic unmap 1.25", kelmarundCubicUnMapFunction, 0.01f, 10.0f, 1.25f, 0.49882942f },
    };

    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (row.curve (row.start, row.end, row.operand), row.expected) << row.what;

    const float position = kelmarundCubicUnMapFunction (0.1f, 1000.0f, 250.0f);
    // The tolerance is relative, one millionth of 250, because the cube root and the cube each
    // round.
    EXPECT_NEAR (kelmarundCubicMapFunction (0.1f, 1000.0f, position), 250.0f, 250.0f * 1.0e-6f);
}
} // namespace
