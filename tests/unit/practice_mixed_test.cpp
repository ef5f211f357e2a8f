// Trials of mixed clefs: which of the ticked clefs can write a note, the clef each note of
// the pool is given, and the names of the sets.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "practice/mixed.h"

namespace velondo::practice {
namespace {

ClefSet Set(std::vector<int> clefs) {
    ClefSet set;
    for (int c : clefs) set.set(c, true);
    return set;
}

// The uniform numbers given, in turn; one too many is a failure.
std::function<double()> Script(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next] { return values.at((*next)++); };
}

// Labels of the register whose key 1 is DO (the lowest): key 13 DO1, 25 DO2, 37 DO3, 49 DO4.
KeyLabels GraveLabels() {
    const char* names[] = {"DO",  "DO#", "RE",   "RE#", "MI",  "FA",
                           "FA#", "SOL", "SOL#", "LA",  "LA#", "SI"};
    KeyLabels labels{};
    for (int k = 1; k <= kKeyCount; ++k) {
        const int octave = (k - 1) / 12;
        labels[static_cast<std::size_t>(k)] =
            names[(k - 1) % 12] + (octave == 0 ? std::string() : std::to_string(octave));
    }
    return labels;
}

// Labels of the register whose key 1 is DO2: key 13 DO3, 25 DO4, 37 DO5, 49 DO6.
KeyLabels AcutaLabels() {
    KeyLabels labels = GraveLabels();
    for (int k = 1; k <= kKeyCount; ++k) {
        std::string& l = labels[static_cast<std::size_t>(k)];
        const char last = l.back();
        if (last >= '1' && last <= '9')
            l.back() = static_cast<char>(last + 2);
        else
            l += "2";
    }
    return labels;
}

NoteEntry Note(const char* name, int key) { return {name, 1, key, 0}; }

// The pitch windows of the clefs: Violino SI1 … SI5, Soprano SOL1 … SOL5, Mezzosoprano MI1 …
// MI5, Contralto DO1 … DO5, Tenore LA … LA4, Baritono FA … FA4, Basso RE … RE4.
TEST(ClefsFor, TheClefsWhoseWindowHoldsTheNote) {
    struct Case {
        const char* name;
        KeyLabels labels;
        NoteEntry note;
        std::vector<int> clefs;
    };
    const ClefSet all = Set({1, 2, 3, 4, 5, 6, 7});
    const std::vector<Case> cases{
        {"do3_in_every_clef", GraveLabels(), Note("DO", 37), {1, 2, 3, 4, 5, 6, 7}},
        {"la4_above_baritono_and_basso", AcutaLabels(), Note("LA", 34), {1, 2, 3, 4, 5}},
        {"sol1_below_violino", GraveLabels(), Note("SOL", 20), {2, 3, 4, 5, 6, 7}},
        {"re_as_dox_only_in_basso", GraveLabels(), Note("Dox", 3), {7}},
        {"si5_as_dob_only_in_violino", AcutaLabels(), Note("Dob", 48), {1}},
        {"do6_in_no_clef", AcutaLabels(), Note("DO", 49), {}},
        {"a_name_that_is_not_the_key", GraveLabels(), Note("RE", 37), {}},
        {"no_note", GraveLabels(), Note("", 0), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClefsFor(all, c.labels, c.note), c.clefs) << c.name;
    // Only the clefs of the set are offered.
    EXPECT_EQ(ClefsFor(Set({1, 7}), AcutaLabels(), Note("MI", 29)), (std::vector<int>{1}));
    EXPECT_EQ(ClefsFor(Set({1, 7}), AcutaLabels(), Note("RE", 27)), (std::vector<int>{1, 7}));
}

// Violino and Basso over DO3 … LA4: the notes up to RE4 take one draw each, the higher ones
// are Violino's without a draw.
TEST(AssignClefs, DrawsAmongTheClefsThatWriteEachNote) {
    NoteSequence seq;
    const char* names[] = {"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};
    const int keys[] = {13, 15, 17, 18, 20, 22, 24, 25, 27, 29, 30, 32, 34};
    for (int i = 1; i <= 13; ++i)
        seq.entries[static_cast<std::size_t>(i)] = Note(names[(i - 1) % 7], keys[i - 1]);
    seq.total = 13;
    AssignClefs(seq, Set({1, 7}), AcutaLabels(),
                Script({0.0, 0.49, 0.5, 0.999, 0.2, 0.7, 0.1, 0.9, 0.6}));
    std::vector<int> clefs;
    for (int i = 1; i <= 13; ++i) clefs.push_back(seq.entries[static_cast<std::size_t>(i)].clef);
    EXPECT_EQ(clefs, (std::vector<int>{1, 1, 7, 7, 1, 7, 1, 7, 7, 1, 1, 1, 1}));

    // One clef again: every note in the exercise's clef, no draw.
    AssignClefs(seq, Set({4}), AcutaLabels(), Script({}));
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(seq.entries[static_cast<std::size_t>(i)].clef, 0);
}

// Over 10,000 seeded draws a note that three clefs write comes in each about a third of the
// times.
TEST(AssignClefs, EachClefOfTheNoteEquallyOften) {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    NoteSequence seq;
    seq.entries[1] = Note("DO", 37);
    seq.total = 1;
    int counts[8] = {};
    for (int n = 0; n < 10000; ++n) {
        AssignClefs(seq, Set({2, 4, 6}), GraveLabels(), [&] { return uniform(engine); });
        ++counts[seq.entries[1].clef];
    }
    for (int clef : {2, 4, 6}) EXPECT_NEAR(counts[clef] / 10000.0, 1.0 / 3, 0.05) << clef;
}

TEST(ClefSets, TextsAndNames) {
    EXPECT_EQ(ClefSetText(Set({7, 1})), "17");
    EXPECT_EQ(ClefSetOfText("17"), Set({1, 7}));
    EXPECT_EQ(ClefSetOfText("2356"), Set({2, 3, 5, 6}));
    for (const char* notMixed : {"", "0", "1", "71", "11", "18", "1a"})
        EXPECT_FALSE(ClefSetOfText(notMixed)) << notMixed;
    EXPECT_EQ(Set({3, 1}).first(), 1);
    EXPECT_EQ(ClefCodes(Set({1, 7})), "Vio-Bas");
    EXPECT_EQ(ClefCodes(Set({1, 2, 3, 4, 5, 6, 7})), "Vio-Sop-Mez-Con-Ten-Bar-Bas");
}

}  // namespace
}  // namespace velondo::practice
