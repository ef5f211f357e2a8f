#include <gtest/gtest.h>

#include "domain/exercise.h"

namespace velondo {
namespace {

// A profile stores the marks as colours: white outside the range, light yellow in it,
// yellow selected; any other number is no mark.
TEST(RangeMarkNumbers, AreTheThreeColoursOfTheProfile) {
    const struct {
        RangeMark mark;
        long long number;
    } cases[] = {{RangeMark::Outside, 16777215},
                 {RangeMark::InRange, 12648447},
                 {RangeMark::Selected, 65535}};
    for (const auto& c : cases) {
        EXPECT_EQ(MarkNumber(c.mark), c.number);
        EXPECT_EQ(MarkOfNumber(c.number), c.mark);
    }
    for (long long n : {0LL, 255LL, 16777216LL, -1LL}) EXPECT_FALSE(MarkOfNumber(n)) << n;
}

TEST(RangeMarks, KeepEachKeyAndClassApart) {
    RangeMarks m;
    m.set(1, 1, RangeMark::Selected);
    m.set(49, 5, RangeMark::InRange);
    EXPECT_EQ(m.at(1, 1), RangeMark::Selected);
    EXPECT_EQ(m.at(1, 2), RangeMark::Outside);
    EXPECT_EQ(m.at(2, 1), RangeMark::Outside);
    EXPECT_EQ(m.at(49, 5), RangeMark::InRange);
    m.clear();
    EXPECT_EQ(m, RangeMarks{});
}

TEST(IntervalSuffix, IsAUpToTenAndEsimaBeyond) {
    EXPECT_EQ(IntervalSuffix(2), "a");
    EXPECT_EQ(IntervalSuffix(8), "a");
    EXPECT_EQ(IntervalSuffix(10), "a");
    EXPECT_EQ(IntervalSuffix(11), "esima");
    EXPECT_EQ(IntervalSuffix(22), "esima");
}

}  // namespace
}  // namespace velondo
