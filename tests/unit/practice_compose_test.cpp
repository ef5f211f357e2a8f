#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "practice/compose.h"
#include "practice/leitner.h"

namespace velondo::practice {
namespace {

// The uniform numbers given, in turn.
std::function<double()> Script(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next] { return values.at((*next)++); };
}

struct DrawCase {
    const char* name;
    std::vector<int> weights;
    int count;
    std::vector<double> uniform;
    std::vector<int> drawn;
};

// Each draw lays the weights of the indices allowed end to end and takes the one under
// u × their total.
TEST(DrawWeighted, TakesTheIndexUnderTheUniformNumber) {
    const std::vector<DrawCase> cases{
        // 2.4 of 4 falls in index 2; then index 2 is out: 1.2 of {1, 1} is index 1; then
        // index 1 is out: 1.8 of {1, 2} is index 2.
        {"no_index_twice_in_a_row", {1, 1, 2}, 3, {0.6, 0.6, 0.6}, {2, 1, 2}},
        {"bottom_and_top_of_the_range", {1, 1, 2}, 3, {0.0, 0.999, 0.0}, {0, 2, 0}},
        // A note of no weight is never drawn, even when it is the only other one.
        {"zero_weight_never_drawn", {0, 3, 1}, 3, {0.5, 0.5, 0.5}, {1, 2, 1}},
        {"lone_weight_repeats", {0, 5, 0}, 3, {0.1, 0.9, 0.5}, {1, 1, 1}},
        {"no_weight_no_draw", {0, 0}, 3, {}, {}},
        {"empty_pool", {}, 3, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawWeighted(c.weights, c.count, Script(c.uniform)), c.drawn) << c.name;
}

// A pool of 13 notes, one in box 1 (weight 2^4 = 16) and twelve in box 5 (weight 1); 10,000
// drills of 13 notes each.
//
// Without the rule against repeats the weak note would come 16 / 28 of the time. With it the
// draw after the weak note never gives it, and the draw after any other note gives it with
// chance 16 / (16 + 11) = 16 / 27. So the chance p(t) that draw t is the weak note follows
// p(1) = 16 / 28, p(t + 1) = (1 - p(t)) × 16 / 27, which tends to 16 / 43; its sum over the
// 13 draws (about 4.96) is the number of times the weak note comes in a drill.
TEST(DrawWeighted, AsksTheWeakNoteAsTheBoxesAndTheRuleAgainstRepeatsPredict) {
    constexpr int kNotes = 13, kDraws = 13, kDrills = 10'000, kWeak = 6;
    std::vector<int> boxes(kNotes, 5);
    boxes[kWeak] = 1;
    std::vector<int> weights;
    for (int box : boxes) weights.push_back(BoxWeight(box));

    double expected = 0;
    double p = 16.0 / 28.0;
    for (int t = 1; t <= kDraws; ++t) {
        expected += p;
        p = (1 - p) * 16.0 / 27.0;
    }

    std::mt19937 engine(20261213);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::function<double()> uniform = [&] { return unit(engine); };
    long weak = 0;
    int repeats = 0;
    for (int d = 0; d < kDrills; ++d) {
        const auto drill = DrawWeighted(weights, kDraws, uniform);
        ASSERT_EQ(drill.size(), static_cast<std::size_t>(kDraws));
        for (std::size_t i = 0; i < drill.size(); ++i) {
            if (drill[i] == kWeak) ++weak;
            if (i > 0 && drill[i] == drill[i - 1]) ++repeats;
        }
    }
    const double perDrill = static_cast<double>(weak) / kDrills;
    EXPECT_NEAR(perDrill, expected, 0.05 * expected);
    EXPECT_EQ(repeats, 0);
}

TEST(WeakNotes, CountsTheNotesOfTheFirstTwoBoxes) {
    EXPECT_EQ(WeakNotes({1, 2, 3, 5, 2, 4, 1}), 4);
    EXPECT_EQ(WeakNotes({3, 4, 5}), 0);
    EXPECT_EQ(WeakNotes({}), 0);
}

TEST(WeakNotesText, SaysHowManyNotesAreLeftToReview) {
    EXPECT_EQ(WeakNotesText(4, 13), "4 note su 13 sono ancora da ripassare");
    EXPECT_EQ(WeakNotesText(0, 28), "0 note su 28 sono ancora da ripassare");
    EXPECT_EQ(WeakNotesText(1, 13), "1 nota su 13 è ancora da ripassare");
}

}  // namespace
}  // namespace velondo::practice
