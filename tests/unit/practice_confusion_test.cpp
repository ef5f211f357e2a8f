#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "practice/confusion.h"

namespace velondo::practice {
namespace {

template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

constexpr int kViolino = 1, kSoprano = 2, kMezzosoprano = 3, kContralto = 4, kTenore = 5,
              kBaritono = 6, kBasso = 7;
constexpr int kNatural = 1, kSharp = 2, kFlat = 3, kDoubleSharp = 4, kDoubleFlat = 5;

// Samples count semitones from "DO" = 1, so "DO3" is 37 and each octave adds 12.
struct SampleCase {
    const char* name;
    int clef, position, cls;
    int sample;
};
class WrittenSampleOf : public ::testing::TestWithParam<SampleCase> {};

TEST_P(WrittenSampleOf, IsThePitchTheClefGivesTheWrittenNote) {
    const auto& c = GetParam();
    EXPECT_EQ(WrittenSample(c.clef, c.position, c.cls), c.sample);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, WrittenSampleOf,
    ::testing::Values(
        // Violino: DO3 on the first ledger line below (position 10).
        SampleCase{"violino_do3", kViolino, 10, kNatural, 37},
        SampleCase{"violino_sol3_on_line_2", kViolino, 14, kNatural, 44},
        // SI of octave 2 raised: the same key as DO3; RE3 lowered twice: again DO3.
        SampleCase{"violino_si_sharp2", kViolino, 9, kSharp, 37},
        SampleCase{"violino_re_double_flat3", kViolino, 11, kDoubleFlat, 37},
        SampleCase{"contralto_do3_on_line_3", kContralto, 16, kNatural, 37},
        // Baritono: FA2 (24 + 5 + 1) on the third line.
        SampleCase{"baritono_fa2_on_line_3", kBaritono, 16, kNatural, 30},
        // Basso: DO of octave 0 on position 1, raised twice: RE, sample 3.
        SampleCase{"basso_do_double_sharp", kBasso, 1, kDoubleSharp, 3},
        // MI4 lowered twice: RE4, 48 + 2 + 1.
        SampleCase{"basso_mi_double_flat4", kBasso, 31, kDoubleFlat, 51},
        SampleCase{"basso_do_double_flat_below_the_samples", kBasso, 1, kDoubleFlat, -1},
        // DO6 (73) above the ledger lines, lowered twice.
        SampleCase{"violino_do6_double_flat_at_the_top", kViolino, 31, kDoubleFlat, 71}),
    CaseName<SampleCase>);

struct ConfusionCase {
    const char* name;
    int clef, position, cls;
    int pressed;
    std::optional<int> confused;
};
class ConfusedClefOf : public ::testing::TestWithParam<ConfusionCase> {};

TEST_P(ConfusedClefOf, NamesTheOneClefThatGivesTheKey) {
    const auto& c = GetParam();
    EXPECT_EQ(ConfusedClef(c.clef, c.position, c.cls, c.pressed), c.confused);
}

// Position 19 (the fourth space) in the seven clefs: MI4 53, DO4 49, LA3 46, FA3 42, RE3 39,
// SI2 36, SOL2 32. Position 16 (the third line): SI3 48 in Violino, DO3 37 in Contralto,
// RE2 27 in Basso.
INSTANTIATE_TEST_SUITE_P(
    Presses, ConfusedClefOf,
    ::testing::Values(
        ConfusionCase{"contralto_fa3_read_as_violino", kContralto, 19, kNatural, 53, kViolino},
        ConfusionCase{"contralto_fa3_read_as_basso", kContralto, 19, kNatural, 32, kBasso},
        ConfusionCase{"mezzosoprano_la3_read_as_soprano", kMezzosoprano, 19, kNatural, 49,
                      kSoprano},
        ConfusionCase{"basso_note_read_as_violino", kBasso, 16, kNatural, 48, kViolino},
        ConfusionCase{"violino_si3_read_as_basso", kViolino, 16, kNatural, 27, kBasso},
        // DO#3 in Contralto is SI#3 (49) in Violino and RE#2 (28) in Basso.
        ConfusionCase{"contralto_sharp_read_as_violino", kContralto, 16, kSharp, 49, kViolino},
        ConfusionCase{"contralto_sharp_read_as_basso", kContralto, 16, kSharp, 28, kBasso},
        // Position 18: DOb3 (36) in Tenore, SIb3 (47) in Soprano.
        ConfusionCase{"tenore_flat_read_as_soprano", kTenore, 18, kFlat, 47, kSoprano},
        // Position 1: DOx (3) in Basso, MIx (7) in Baritono.
        ConfusionCase{"basso_double_sharp_read_as_baritono", kBasso, 1, kDoubleSharp, 7, kBaritono},
        ConfusionCase{"right_key", kContralto, 19, kNatural, 42, std::nullopt},
        ConfusionCase{"right_key_of_a_double_sharp", kBasso, 1, kDoubleSharp, 3, std::nullopt},
        ConfusionCase{"wrong_key_of_no_clef", kContralto, 19, kNatural, 43, std::nullopt},
        ConfusionCase{"right_letter_an_octave_up", kContralto, 19, kNatural, 54, std::nullopt},
        // The natural of the other clef's note, not the sharp written.
        ConfusionCase{"natural_of_the_other_clef_for_a_sharp", kContralto, 16, kSharp, 48,
                      std::nullopt},
        ConfusionCase{"no_such_clef", 8, 19, kNatural, 53, std::nullopt},
        ConfusionCase{"no_such_class", kContralto, 19, 6, 53, std::nullopt},
        ConfusionCase{"no_such_position", kContralto, 32, kNatural, 53, std::nullopt}),
    CaseName<ConfusionCase>);

// The pitch of a written note from the clefs' own lines, apart from the program's letter
// steps: DO3 stands on position 10 in Violino (a ledger line below SOL3 on line 2), on line 1
// (12) in Soprano, line 2 (14) Mezzosoprano, line 3 (16) Contralto, line 4 (18) Tenore; FA2 on
// line 3 in Baritono and line 4 in Basso puts DO3 on 20 and 22.
int DesignSample(int clef, int position, int cls) {
    constexpr int kDo3[] = {10, 12, 14, 16, 18, 20, 22};
    constexpr int kLetterSemitones[] = {0, 2, 4, 5, 7, 9, 11};
    constexpr int kShift[] = {0, 1, -1, 2, -2};
    const int steps = position - kDo3[clef - 1];
    const int octaves = steps >= 0 ? steps / 7 : -((-steps + 6) / 7);
    return 37 + 12 * octaves + kLetterSemitones[steps - 7 * octaves] + kShift[cls - 1];
}

// For every pair of clefs and every written note sounding on the samples in both, the other
// clef's pitch names that clef. The clefs lie a third apart, so one written note never sounds
// the same in two clefs and no third clef can share the pitch; the check still skips such a
// pitch, should one exist.
TEST(ConfusedClef, NamesTheOtherClefForEveryPairOfClefs) {
    int checked = 0;
    for (int clef = 1; clef <= 7; ++clef)
        for (int other = 1; other <= 7; ++other) {
            if (other == clef) continue;
            for (int position = 1; position <= 31; ++position)
                for (int cls = 1; cls <= 5; ++cls) {
                    const int right = DesignSample(clef, position, cls);
                    const int pressed = DesignSample(other, position, cls);
                    if (right < 1 || right > 73 || pressed < 1 || pressed > 73) continue;
                    int sharing = 0;
                    for (int third = 1; third <= 7; ++third)
                        if (third != clef && third != other &&
                            DesignSample(third, position, cls) == pressed)
                            ++sharing;
                    if (sharing > 0) continue;
                    ++checked;
                    EXPECT_EQ(ConfusedClef(clef, position, cls, pressed), other)
                        << "clef " << clef << " position " << position << " class " << cls
                        << " read as clef " << other;
                }
        }
    // 42 ordered pairs, 31 positions, 5 classes, less the few pitches off the samples.
    EXPECT_GT(checked, 6000);
}

TEST(ConfusionText, AsksAboutTheClefByItsName) {
    EXPECT_EQ(ConfusionText(kViolino), "Hai letto la nota in chiave di Violino?");
    EXPECT_EQ(ConfusionText(kMezzosoprano), "Hai letto la nota in chiave di Mezzosoprano?");
    EXPECT_EQ(ConfusionText(kBasso), "Hai letto la nota in chiave di Basso?");
}

}  // namespace
}  // namespace velondo::practice
