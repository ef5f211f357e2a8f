#include "app/data_root.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/system_adapters.h"
#include "ui/message_box.h"

namespace velondo::app {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool HasMarker(const std::string& root) {
    std::error_code ec;
    return fs::is_regular_file(root + std::string(kMarker), ec);
}

// The folders a student's root holds as copies, and those it links to the installed tree.
constexpr std::string_view kCopied[] = {"Dati", "Impostazioni"};
constexpr std::string_view kLinked[] = {"Grafica", "Piano", "Suoni"};

std::string Failed(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return what + " " + path.string() + ": " + ec.message();
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return x && y &&
           std::equal(std::istreambuf_iterator<char>(x), {}, std::istreambuf_iterator<char>(y), {});
}

// Copies one file whole or not at all: under a temporary name beside the target, flushed
// to disk, then renamed into place. Owner-writable, as the copies are the student's to
// change even when the installed files are read-only.
std::string CopyWhole(const fs::path& from, const fs::path& to) {
    const fs::path temp = to.parent_path() / (std::string(SystemFiles::kTemporaryPrefix) + "copia");
    std::error_code ec;
    fs::remove(temp, ec);
    fs::copy_file(from, temp, ec);
    if (!ec)
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        ec);
    if (!ec) {
        if (const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        fs::rename(temp, to, ec);
    }
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Failed("copia", to, ec);
    }
    return {};
}

// Copies every file of `from` that `to` lacks, below it too; `skip` is left out. While the
// root is unfinished (no marker yet: an earlier first start was cut short) a copy that
// differs from the installed file is made again, since the program has never used it.
std::string CopyMissing(const fs::path& from, const fs::path& to, const fs::path& skip,
                        bool unfinished) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return Failed("cartella", to, ec);
    if (!fs::is_directory(from, ec)) return {};  // nothing delivered: an empty folder
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->path() == skip) continue;
        if (it->is_directory()) {
            fs::create_directories(target, ec);
            if (ec) return Failed("cartella", target, ec);
            continue;
        }
        const fs::file_status there = fs::symlink_status(target);
        if (fs::exists(there) &&
            !(unfinished && fs::is_regular_file(there) && !SameBytes(it->path(), target)))
            continue;
        if (std::string e = CopyWhole(it->path(), target); !e.empty()) return e;
    }
    return ec ? Failed("lettura", from, ec) : std::string{};
}

// Points `link` at `target`, unless it already does; a link elsewhere (an earlier install)
// is replaced, anything else the student put there is kept.
std::string Link(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(link, ec);
    if (fs::exists(st) && !fs::is_symlink(st)) return {};
    if (fs::is_symlink(st) && fs::read_symlink(link, ec) == target) return {};
    const fs::path fresh = link.string() + ".nuovo";
    fs::remove(fresh, ec);
    fs::create_directory_symlink(target, fresh, ec);
    if (!ec) fs::rename(fresh, link, ec);  // replaces an old link in one step
    return ec ? Failed("collegamento", link, ec) : std::string{};
}

}  // namespace

std::string UserDataRoot() {
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return WithSlash(xdg) + "velondo/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithSlash(home) + ".local/share/velondo/";
    return {};
}

DataPlaces PlatformPlaces(const std::string& programDir) {
    if (const char* env = std::getenv("VELONDO_DATA_ROOT"); env && *env)
        return {{}, {}, WithSlash(env)};
    return BuildPlaces(programDir, VELONDO_INSTALL_DATA_DIR, VELONDO_SOURCE_DATA_DIR);
}

DataPlaces BuildPlaces(const std::string& programDir, const std::string& installDir,
                       const std::string& sourceDir) {
    DataPlaces places;
    places.installed.push_back(WithSlash(installDir));
    bool runsInstalled = false;
    if (!programDir.empty()) {
        const fs::path bin = fs::path(programDir).lexically_normal();
        if (bin.filename() == "bin") {
            // The tree of a package or of `cmake --install --prefix`, wherever the prefix is.
            const std::string beside = WithSlash((bin.parent_path() / "share/velondo").string());
            if (HasMarker(beside)) {
                runsInstalled = true;
                if (beside != places.installed.front()) places.installed.push_back(beside);
            }
        }
    }
    // A program run from its build folder reads the delivered data of the source tree as
    // it would an installed tree: the student's results and state files go to the
    // student's own root, never into the checkout.
    if (!runsInstalled && !sourceDir.empty()) places.installed.push_back(WithSlash(sourceDir));
    places.perUser = UserDataRoot();
    return places;
}

std::vector<std::string> Candidates(const DataPlaces& places) {
    std::vector<std::string> c = places.installed;
    for (const std::string& dir : {places.perUser, places.working})
        if (!dir.empty()) c.push_back(dir);
    return c;
}

std::vector<std::string> DataRootCandidates(const Program& p) {
    if (!p.dataRootCandidates.empty()) return p.dataRootCandidates;
    return Candidates(p.dataPlaces ? *p.dataPlaces : PlatformPlaces(""));
}

std::string FindDataRoot(const Program& p) {
    std::string root;
    // Every candidate is probed: a later match replaces an earlier one.
    for (const std::string& candidate : DataRootCandidates(p))
        if (p.ports.files->exists(candidate + std::string(kMarker))) root = candidate;
    return root;
}

std::string WorkingDataRoot(const DataPlaces& places) {
    std::string found;
    for (const std::string& candidate : Candidates(places))
        if (HasMarker(candidate)) found = candidate;
    const bool installed = std::ranges::find(places.installed, found) != places.installed.end();
    return installed && !found.empty() && !places.perUser.empty() ? places.perUser : found;
}

bool WritableRoot(const std::string& root) {
    for (std::string_view folder : kCopied) {
        const std::string dir = root + "Velondo7/" + std::string(folder);
        if (::access(dir.c_str(), W_OK) != 0) return false;
    }
    return true;
}

std::string MakeUserDataRoot(const std::string& installed, const std::string& user) {
    const fs::path from = fs::path(installed) / "Velondo7", to = fs::path(user) / "Velondo7";
    const fs::path marker = fs::path(installed) / std::string(kMarker);
    const fs::path userMarker = fs::path(user) / std::string(kMarker);
    std::error_code ec;
    const bool unfinished = !fs::exists(userMarker, ec);
    for (std::string_view folder : kCopied) {
        const fs::path target = to / std::string(folder);
        // The saved profiles are the student's: once the root is finished, a deleted one
        // stays deleted. The state files the program needs are completed every time.
        if (folder == "Impostazioni" && !unfinished && fs::exists(fs::symlink_status(target)))
            continue;
        if (std::string e = CopyMissing(from / std::string(folder), target, marker, unfinished);
            !e.empty())
            return e;
    }
    for (std::string_view folder : kLinked)
        if (std::string e = Link(from / std::string(folder), to / std::string(folder)); !e.empty())
            return e;
    if (unfinished) return CopyWhole(marker, userMarker);
    return {};
}

std::string PrepareDataRoot(Program& p) {
    p.setDataWritable(true);
    // Candidates named by hand (tests, the scenario driver) are used as they are.
    if (!p.dataRootCandidates.empty()) return {};
    const DataPlaces places = p.dataPlaces ? *p.dataPlaces : PlatformPlaces("");
    const std::string found = FindDataRoot(p);
    if (found.empty()) return {};
    std::string installed;  // the installed tree the probe would take without the student's root
    for (const std::string& dir : places.installed)
        if (p.ports.files->exists(dir + std::string(kMarker))) installed = dir;

    std::string problem;
    if (std::ranges::find(places.installed, found) != places.installed.end()) {
        problem = places.perUser.empty() ? "nessuna cartella personale (HOME)"
                                         : MakeUserDataRoot(found, places.perUser);
    } else {
        // The student's root is completed from the installed tree (links to a newer install,
        // a state file gone missing); a failure here still leaves a usable root.
        if (found == places.perUser && !installed.empty())
            if (std::string e = MakeUserDataRoot(installed, found); !e.empty() && p.ports.log)
                p.ports.log->error(e);
        if (!WritableRoot(found)) problem = "non scrivibile: " + found;
    }
    if (!problem.empty()) {
        p.setDataWritable(false);
        if (p.ports.log) p.ports.log->error(std::string(kNoUserDataText) + " (" + problem + ")");
    }
    return problem;
}

void ShowDataRootProblem(Program& p) {
    if (p.dataWritable()) return;
    ui::ShowMessage(p, Message::Problem, std::string(kNoUserDataText));
}

}  // namespace velondo::app
