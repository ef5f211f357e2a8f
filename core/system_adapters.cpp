/*
 * Implements the port adapters that need only the standard library and POSIX calls. StderrLog
 * writes faults to standard error, SystemClock reads local wall time and a steady millisecond
 * count, and SystemRandom draws uniform values from a Mersenne Twister. SystemFiles reads, lists,
 * moves and writes files. A write goes through writeAtomicChunks, which resolves the path through
 * links, fills a new temporary file in the same folder, flushes and closes it, then renames it
 * over the target, so the target holds either the old contents or the whole new ones.
 * FileErrorReason turns each errno into the message text, and plannedFault, empty here, lets a
 * subclass make any step fail.
 */
#include "core/system_adapters.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>

namespace velondo {

void StderrLog::error(const std::string& message) { std::cerr << "velondo: " << message << "\n"; }

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills tm with local time, which counts years from 1900 and months from 0, hence
    // the two corrections.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t SystemClock::steadyMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemRandom::seedFromClock(const DateTime& now) {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The steady tick count is mixed with the seconds of the day, so 01:02:03 adds 3723; runs
    // started within the same second still differ through the ticks.
    engine_.seed(static_cast<std::uint64_t>(ticks) ^
                 static_cast<std::uint64_t>(now.hour * 3600 + now.minute * 60 + now.second));
}

// Each call builds a fresh distribution over [0, 1); only the engine's state carries over from one
// call to the next.
double SystemRandom::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

bool SystemFiles::exists(const std::string& path) const {
    std::error_code ec;
    // With the error_code overload, a missing path or an unreadable folder gives false instead of
    // throwing; folders also give false.
    return std::filesystem::is_regular_file(path, ec);
}

std::string FileErrorReason(int e) {
    switch (e) {
        case EROFS: return "il disco è in sola lettura";
        case EACCES:
        case EPERM: return "cartella in sola lettura o permessi mancanti";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "il disco è pieno";
        case EISDIR: return "al posto del file c'è una cartella";
        case ENOENT: return "il file o la cartella non esiste";
        case ENOTDIR: return "una parte del percorso non è una cartella";
        case ENAMETOOLONG: return "il nome è troppo lungo";
        case EIO: return "errore di lettura o scrittura del disco";
        // Any number not listed above, EDQUOT included where the platform lacks it, falls here and
        // keeps its numeric value in the text.
        default: return "errore del sistema n. " + std::to_string(e);
    }
}

std::optional<std::string> SystemFiles::read(const std::string& path, std::string* reason) const {
    auto fail = [&](int e) -> std::optional<std::string> {
        if (reason) *reason = FileErrorReason(e);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat st {};
    // A folder can be opened read-only, so it is turned away here with the same reason the writer
    // gives.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // An interrupted read is retried; a return of 0 marks the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is saved before close, which may overwrite it.
            const int e = errno;
            ::close(fd);
            return fail(e);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

namespace {

namespace fs = std::filesystem;

// A fresh temporary file in folder, created exclusively and never through a link: a name
// planted beforehand (a link, a file) is passed over. -1 with errno set on failure.
int CreateTemporary(const std::string& folder, std::string* temp) {
    // One generator per process, seeded from random_device and the process id, feeds every call.
    static std::mt19937_64 names{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Only a name that already exists leads to another try; any other error returns at once. After
    // 100 clashes errno is set to EEXIST by hand.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(SystemFiles::kTemporaryPrefix);
        // Each of the 8 characters is one of 36, picked by the remainder modulo 36.
        for (int i = 0; i < 8; ++i) name += kLetters[names() % kLetters.size()];
        *temp = (fs::path(folder.empty() ? "." : folder) / name).string();
        const int fd =
            ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string SystemFiles::resolve(const std::string& path) const {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    // When the absolute path cannot be built, the path comes back unchanged.
    if (ec) return path;
    // The file itself may be a link to a file not there yet; its folder is made canonical.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative link target is read from the link's own folder; at most 40 hops are followed,
        // so a cycle of links ends.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    // weakly_canonical resolves the part that exists and keeps a missing tail as written; on
    // error, a lexically normalised path is used.
    const fs::path canonical = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal().string() : canonical.string();
}

void SystemFiles::removeLeftovers(const std::string& folder) {
    std::error_code ec;
    // Listing stops at the first error. Folders are skipped and removal errors are ignored, so a
    // leftover that cannot be removed simply stays.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Also the fixed names ".<file>.velondo-tmp" of earlier versions.
        if (name.starts_with(kTemporaryPrefix) ||
            (name.starts_with(".") && name.ends_with(".velondo-tmp"))) {
            std::error_code ignored;
            if (!it->is_directory(ignored)) fs::remove(it->path(), ignored);
        }
    }
}

FileOutcome SystemFiles::writeAtomic(const std::string& path, std::string_view bytes) {
    return writeAtomicChunks(path, [bytes](const ChunkSink& sink) { return sink(bytes); });
}

FileOutcome SystemFiles::writeAtomicChunks(const std::string& path, const ChunkSource& source) {
    // The fault is asked for once per write, before anything is touched, with the path as given by
    // the caller.
    const std::optional<WriteFault> fault = plannedFault(path);
    auto planned = [&](WriteStep step) { return fault && fault->step == step; };
    // A link is written through: the file it leads to is replaced and the link stays.
    const std::string target = resolve(path);
    std::string temp;
    // Closes the descriptor if one is open and unlinks the temporary file if one was created, then
    // reports the reason.
    auto failed = [&](int fd, std::string why) {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        return FileOutcome::Failed(std::move(why));
    };

    if (planned(WriteStep::Open)) return failed(-1, fault->reason);
    struct stat old {};
    // stat follows links, but target is already resolved. When no file exists, the new one keeps
    // the 0644 it was created with, less the umask.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return failed(-1, FileErrorReason(EISDIR));
    // A file the student made read-only stays as it is, even for a user who may replace it.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return failed(-1, FileErrorReason(EACCES));
    // The temporary file lies in the target's folder so that the rename stays on one filesystem.
    const std::string folder = fs::path(target).parent_path().string();
    const int fd = CreateTemporary(folder, &temp);
    if (fd < 0) {
        const int e = errno;
        temp.clear();  // nothing of ours to remove
        return failed(-1, FileErrorReason(e));
    }
    // The new file keeps the permissions the old one had.
    if (replacing) ::fchmod(fd, old.st_mode & 07777);
    // A planned fault at Write stops the file after atByte bytes, counted over every piece.
    const std::size_t stopAt =
        planned(WriteStep::Write) ? fault->atByte : std::numeric_limits<std::size_t>::max();
    // written counts over all pieces: with atByte 10 and two pieces of 6, the first writes 6, the
    // second only 4, then the loop meets the limit.
    std::size_t written = 0;
    std::optional<std::string> broken;  // why the temporary file took no more
    // The source reports whether every piece was accepted; a sink that answers false tells it to
    // stop feeding.
    const bool whole = source([&](std::string_view bytes) {
        if (broken) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            if (written >= stopAt) {
                broken = fault->reason;
                return false;
            }
            const std::size_t want = std::min(bytes.size() - done, stopAt - written);
            const ssize_t n = ::write(fd, bytes.data() + done, want);
            // An interrupted write is retried, and a short write goes on from done.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                broken = FileErrorReason(errno);
                return false;
            }
            done += static_cast<std::size_t>(n);
            written += static_cast<std::size_t>(n);
        }
        return true;
    });
    // A reason recorded by the sink comes first; otherwise the source itself stopped early.
    if (broken) return failed(fd, *broken);
    if (!whole) return failed(fd, "la scrittura è stata interrotta");
    if (planned(WriteStep::Flush)) return failed(fd, fault->reason);
    // The data reaches the disk before the name points at it, so a crash cannot leave the target
    // empty.
    if (::fsync(fd) != 0) return failed(fd, FileErrorReason(errno));
    // close releases the descriptor even when it reports an error, so none is passed on.
    if (::close(fd) != 0) return failed(-1, FileErrorReason(errno));
    if (planned(WriteStep::Rename)) return failed(-1, fault->reason);
    if (::rename(temp.c_str(), target.c_str()) != 0) return failed(-1, FileErrorReason(errno));
    // The rename itself reaches the disk with the folder.
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not undo the write, which already counts as
    // done.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return FileOutcome::Done();
}

FileOutcome SystemFiles::moveAside(const std::string& from, const std::string& to) {
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link at to counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
        return FileOutcome::Failed("il nome " + to + " è già in uso");
    if (::rename(from.c_str(), to.c_str()) != 0) return FileOutcome::Failed(FileErrorReason(errno));
    return FileOutcome::Done();
}

std::vector<std::string> SystemFiles::list(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace velondo
