// Opzioni.txt line by line against the design's table of its 14 lines: each line belongs to
// the option button the table names (by control and tooltip), read from a file written by
// hand and written back in its place. One option on at a time, so that two lines swapped in
// the program show.
#include <gtest/gtest.h>

#include <string>

#include "data_root_rig.h"
#include "storage/state_files.h"

namespace velondo {
namespace {

struct OptionLine {
    int line;
    const char* control;
    int index;
    const char* toolTip;
};

// The design's table of Opzioni.txt, lines 2 to 14.
constexpr OptionLine kLines[] = {
    {2, "lblVisualizzaB", 3, "Linea di riferimento nel pentagramma"},
    {3, "lblVisualizzaB", 4, "Linea di riferimento nella tastiera"},
    {4, "lblVisualizzaB", 5, "Stanghette di misura"},
    {5, "lblVisualizzaB", 6, "Indicatori di posizione"},
    {6, "lblVisualizzaB", 7, "Tasti evidenziati solo in pressione"},
    {7, "lblVisualizzaB", 8, "Simulazione movimento tasti"},
    {8, "lblVisualizzaB", 9, "Tasti evidenziati anche nel rilascio"},
    {9, "lblVisualizzaB", 10, "Rumori del programma"},
    {10, "lblVisualizzaB", 11, "Suoni della tastiera"},
    {11, "lblVisualizzaB", 12, "Voce che segnala l'errore"},
    {12, "lblSave", 0, "Salva impostazioni in automatico"},
    {13, "lblSave", 1, "Salva impostazioni con nome"},
    {14, "lblVisualizza", 8, "Ombreggia tasti e nomi non utilizzati"},
};

class OptionsFileLines : public ::testing::TestWithParam<OptionLine> {
protected:
    // The file with line `on` at 1 and every other option line at 0.
    std::string OneOn(int on) const {
        std::string bytes = "\"12\"\r\n";
        for (int line = 2; line <= 14; ++line)
            bytes += (line == on ? "1" : "0") + std::string("\r\n");
        return bytes;
    }
    const Control& Button(const OptionLine& l) const {
        const Control* c = r.p.findControl(l.control, l.index);
        EXPECT_NE(c, nullptr) << l.control << "(" << l.index << ")";
        return *c;
    }

    testing::DataRootRig r{"options-lines"};
};

TEST_P(OptionsFileLines, EachLineIsTheOptionOfTheDesignTable) {
    const OptionLine& on = GetParam();
    EXPECT_EQ(Button(on).toolTip, on.toolTip);

    testing::Put(r.root / storage::kOptionsFile, OneOn(on.line));
    storage::ReadOptions(r.p);
    for (const OptionLine& l : kLines)
        EXPECT_EQ(Button(l).on, l.line == on.line)
            << "line " << l.line << " read with line " << on.line << " on";

    storage::WriteOptions(r.p);
    EXPECT_EQ(testing::Slurp(r.root / storage::kOptionsFile), OneOn(on.line));
}

INSTANTIATE_TEST_SUITE_P(Opzioni, OptionsFileLines, ::testing::ValuesIn(kLines),
                         [](const auto& info) {
                             return "line_" + std::to_string(info.param.line);
                         });

}  // namespace
}  // namespace velondo
