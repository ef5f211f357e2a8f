#include "exercise/settings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "exercise/present.h"
#include "notation/notation.h"
#include "practice/mixed.h"

namespace velondo::exercise {

namespace {

constexpr const char* kProfiles = "Velondo7/Impostazioni/";

}  // namespace

std::string ProfileNumber(int progressivo) {
    std::string n = std::to_string(progressivo);
    if (n.size() < 5) n.insert(0, 5 - n.size(), '0');
    return n;
}

std::string ProfileName(int progressivo, const std::string& clefName) {
    return ProfileNumber(progressivo) + " - " + clefName;
}

void NameNewProfile(Program& p) {
    // A number some profile file already carries (whatever its clef) is skipped: the counter
    // may lag behind the files after a run that ended without its exit, or a damaged options
    // file, and a new profile must never take the file of an existing one.
    const std::vector<std::string> files = p.ports.files->list(p.path(kProfiles));
    auto taken = [&](int n) {
        const std::string prefix = ProfileNumber(n) + " - ";
        return std::ranges::any_of(files,
                                   [&](const std::string& f) { return f.starts_with(prefix); });
    };
    do {
        if (p.state.Progressivo == INT_MAX) break;
        p.state.Progressivo += 1;
    } while (taken(p.state.Progressivo));
    ExerciseSettings& s = p.state.settings;
    const std::string clefName = s.summary[kSummaryClef];
    for (int c = 1; c <= notation::kClefs; ++c)
        if (notation::Clef(notation::ClefNumber{c}).name == clefName)
            p.main.ImgChiave.picture = p.path(notation::ClefImagePath(notation::ClefNumber{c}));
    // A mixed exercise is named after its clefs: "00003 - Miste Vio-Bas".
    const std::string name =
        ProfileName(p.state.Progressivo,
                    s.mixed.mixed() ? clefName + " " + practice::ClefCodes(s.mixed) : clefName);
    s.summary[kSummaryProfileName] = name;
    PresentSummary(s, p.main);
    p.state.NomeFile = p.path(kProfiles + name + ".txt");
    p.state.NewProfileUnwritten = true;
    Run(p.hooks.keepProfileCounter, p);
}

void InstallSettings(Program& p) {
    p.fields.add("Progressivo", p.state.Progressivo);
    // The summary as the scripts and the monkey read and write it: setting an item shows it.
    p.fields.addCustom("VoceOpzioni",
                       {0, kSummaryProfileName,
                        [&p](int i) { return p.state.settings.summary[static_cast<size_t>(i)]; },
                        [&p](int i, const std::string& v) {
                            p.state.settings.summary[static_cast<size_t>(i)] = v;
                            PresentSummary(p.state.settings, p.main);
                            return true;
                        }});
    PresentSummary(p.state.settings, p.main);
}

}  // namespace velondo::exercise
