#include "storage/profile_files.h"

#include <cerrno>
#include <filesystem>

#include "core/system_adapters.h"

#include "exercise/present.h"
#include "exercise/settings.h"
#include "storage/line_format.h"
#include "storage/profile.h"
#include "ui/message_box.h"

namespace velondo::storage {

namespace {

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string LineText(const LineProblem& problem) {
    return "riga " + std::to_string(problem.line) + ": " + problem.what;
}

// Reads and checks a whole profile file; the program is untouched.
struct Loaded {
    std::optional<ProfileValues> values;
    bool missing = false;
    std::string why;  // for the message box
    std::optional<LineProblem> problem;
};
Loaded Load(const FilesPort& files, const std::string& path) {
    Loaded out;
    std::string reason;
    std::optional<std::string> bytes = files.read(path, &reason);
    if (!bytes) {
        out.missing = !files.exists(path) && reason == FileErrorReason(ENOENT);
        out.why = reason;
        return out;
    }
    ProfileParse read = ParseProfile(*bytes);
    if (read.problem) {
        out.problem = read.problem;
        out.why = LineText(*read.problem);
        return out;
    }
    out.values = std::move(read.values);
    return out;
}

// Where a profile that is a link leads, when that is outside the data folder; "" when the
// file is no link, or one that stays inside (a write goes through it, the link kept).
std::string LinkOutside(const Program& p, const std::string& path) {
    const FilesPort& files = *p.ports.files;
    const std::filesystem::path asked(path);
    const std::string target = files.resolve(path);
    const std::string plain =
        (std::filesystem::path(files.resolve(asked.parent_path().string())) / asked.filename())
            .string();
    if (target == plain) return {};
    for (const char* folder : {"Velondo7", "Velondo7/Dati", "Velondo7/Impostazioni"})
        if (target.starts_with(files.resolve(p.path(folder)) + "/")) return {};
    return target;
}

bool Write(Program& p, const std::string& path) {
    // An installed tree whose per-user copy could not be made is never changed.
    if (!p.dataWritable() && path.starts_with(p.state.Dir)) {
        ShowFileNotice(p, "Impostazione non salvata in " + FileName(path) +
                              ": questa volta Velondo non può scrivere nella cartella dei dati. "
                              "I risultati restano in memoria.");
        return false;
    }
    // A link is kept and followed only inside the data folder: a file elsewhere is not
    // Velondo's to replace.
    if (const std::string outside = LinkOutside(p, path); !outside.empty()) {
        ShowFileNotice(p, "Impostazione non salvata in " + FileName(path) +
                              ": è un collegamento a " + outside +
                              ", fuori dalla cartella dei dati. I risultati restano in memoria: "
                              "non chiudere Velondo senza averli salvati.");
        return false;
    }
    const FileOutcome out = p.ports.files->writeAtomic(path, ProfileBytes(p));
    if (out) return true;
    ShowFileNotice(
        p, "Impostazione non salvata in " + FileName(path) + " (" + out.reason +
               "). I risultati restano in memoria: non chiudere Velondo senza averli salvati.");
    return false;
}

}  // namespace

std::string ProfileFolder(const Program& p) { return p.path(kProfileFolder); }
std::string ExampleProfile(const Program& p) { return ProfileFolder(p) + ExampleProfileFile(); }

std::string WithExampleFallback(const Program& p, const std::string& path) {
    return path == ProfileFolder(p) ? ExampleProfile(p) : path;
}

std::string DamagedName(const FilesPort& files, const std::string& path) {
    const std::string first = path + kDamagedSuffix;
    auto taken = [&](const std::string& candidate) {
        std::error_code ec;
        return files.exists(candidate) ||
               std::filesystem::exists(std::filesystem::symlink_status(candidate, ec));
    };
    if (!taken(first)) return first;
    for (int n = 2;; ++n)
        if (std::string c = first + std::to_string(n); !taken(c)) return c;
}

void ReadDefaultProfile(Program& p) {
    const std::string path = p.path(kDefaultProfile);
    Loaded l = Load(*p.ports.files, path);
    if (l.values) {
        ApplyProfile(p, *l.values);
        return;
    }
    if (l.missing) return;  // a missing default profile is written after the first trial
    if (!l.problem) {
        ShowFileNotice(p, "Default.txt non si può leggere (" + l.why +
                              "): Velondo parte dai valori iniziali.");
        return;
    }
    if (!p.dataWritable()) {  // a tree the program must not change: the file stays as it is
        ShowFileNotice(
            p, "Default.txt è danneggiato (" + l.why + "): Velondo parte dai valori iniziali.");
        return;
    }
    // Never overwritten: the damaged file is kept beside the new one.
    const std::string aside = DamagedName(*p.ports.files, path);
    const FileOutcome moved = p.ports.files->moveAside(path, aside);
    if (moved)
        ShowFileNotice(p, "Default.txt era danneggiato (" + l.why +
                              "): è stato messo da parte come " + FileName(aside) +
                              ". Velondo parte dai valori iniziali.");
    else
        ShowFileNotice(p, "Default.txt è danneggiato (" + l.why +
                              ") e non si può mettere da parte (" + moved.reason +
                              "). Velondo parte dai valori iniziali.");
}

std::optional<ProfileValues> CheckProfile(Program& p, const std::string& path) {
    Loaded l = Load(*p.ports.files, path);
    if (l.values) return l.values;
    if (l.problem)
        ShowFileNotice(p, "Impostazione non caricata: " + FileName(path) + ", " + l.why + ".");
    else
        ShowFileNotice(p, "Impostazione non caricata: " + FileName(path) + " non si può leggere (" +
                              l.why + ").");
    return std::nullopt;
}

bool ReadProfile(Program& p) {
    auto values = CheckProfile(p, WithExampleFallback(p, p.state.PercorsoFileDaAprire));
    if (!values) return false;
    ApplyProfile(p, *values);
    return true;
}

bool WriteDefaultProfile(Program& p) { return Write(p, p.path(kDefaultProfile)); }

bool WriteProfile(Program& p) {
    auto& s = p.state;
    // The first save of a new profile never replaces a file that appeared under its name
    // meanwhile: the profile takes the next free number instead.
    if (s.NewProfileUnwritten && p.ports.files->exists(WithExampleFallback(p, s.NomeFile)))
        exercise::NameNewProfile(p);
    if (!Write(p, WithExampleFallback(p, s.NomeFile))) return false;
    s.NewProfileUnwritten = false;
    return true;
}

bool SaveProfileAs(Program& p, const std::string& path) {
    std::string& name = p.state.settings.summary[kSummaryProfileName];
    const std::string oldName = name, oldFile = p.state.NomeFile;
    p.state.NomeFile = path;
    // The profile's name is its file's title, whole, as the line format holds it.
    std::string title = FileName(path);
    if (title.size() >= 4) title.resize(title.size() - 4);  // the ".txt"
    if (!title.empty()) name = Writable(title);
    exercise::PresentSummary(p.state.settings, p.main);
    if (Write(p, path)) {
        p.state.NewProfileUnwritten = false;
        return true;
    }
    // A save that did not happen leaves the profile as it was.
    name = oldName;
    exercise::PresentSummary(p.state.settings, p.main);
    p.state.NomeFile = oldFile;
    return false;
}

void ShowFileNotice(Program& p, const std::string& text) {
    ui::ShowMessage(p, Message::FileNotice, text);
}

}  // namespace velondo::storage
