/*
 * Wraps POSIX file calls for a program that may name files in another letter case than the disk
 * does. Lookups, opening, replacing and deleting first pass the name through file_resolve_path,
 * which finds the real spelling. Reading and stream opening then share open_regular_fd, which
 * turns away anything but regular files. Replacing writes a temporary file beside the target and
 * renames it into place, with the temporary's name registered through signal_pending_file while it
 * exists. Failures come back as return values, and some callers read errno right after a failed
 * call, so no other call may slip in between.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/process.h"

// When set, file_replace calls it with the temporary's path once the data is written but before
// the fsync, close and rename. Null, the initial value, skips the call.
void (*replace_file_before_rename)(const char *temp_path) = nullptr;

namespace {

// Folds ASCII A to Z only, so the result does not depend on the locale; other bytes, such as those
// of UTF-8 letters, must match exactly.
bool same_name_ignoring_case(const std::string &a, const std::string &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return false;
    }
    return true;
}

// Looks at the name itself without following a final symbolic link, so a link that leads nowhere
// still counts as present. stat_ok follows the link and fails on it.
bool lstat_ok(const std::string &path, struct stat &st) { return ::lstat(path.c_str(), &st) == 0; }
bool stat_ok(const std::string &path, struct stat &st) { return ::stat(path.c_str(), &st) == 0; }

// Directory part of path ("." for a bare name, "/" for a name in the root).
std::string directory_of(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The part after the last slash; empty when path ends in a slash.
std::string name_of(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads only the first letter and a '+' anywhere, so "rb" and "r" give the same flags. Creating
// and truncating must be asked for here, because fdopen later does neither. Gives -1 for an
// unknown mode.
int open_flags(const char *mode)
{
    bool plus = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': return plus ? O_RDWR : O_RDONLY;
    case 'w': return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a': return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
    }
}

// Opens path without blocking on a FIFO and keeps the descriptor only for a
// regular file; -1 otherwise.
int open_regular_fd(const std::string &path, int flags)
{
    std::string real = file_resolve_path(path);
    struct stat st;
    // A special file must not be opened at all: opening a device can have effects.
    if (stat_ok(real, st) && !S_ISREG(st.st_mode)) return -1;
    int fd = ::open(real.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // The stat above looked at a name, this looks at the file really opened; the name may have
    // come to mean something else in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // O_NONBLOCK was wanted only for the open; callers get a descriptor with ordinary blocking
    // reads and writes.
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

// The permissions a plain open would give a new file: umask 022 yields 0644. The mask can only be
// read by setting it, hence the two calls; it belongs to the whole process.
mode_t new_file_mode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// Repeats until all bytes are out, since write may take only part of them or be interrupted by a
// signal. A size of 0 succeeds without a write. On false, part of the data may already be in the
// file.
bool file_write_all(int fd, const void *data, size_t size)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// A path that exists as spelled is returned at once. Otherwise it is rebuilt part by part,
// replacing each part that is missing with an entry differing only in case: "docs/a.txt" becomes
// "DOCS/A.TXT" if that is on disk. It is all or nothing: if one part has no match, the path comes
// back exactly as given, without the corrections found so far, so a caller can still create a new
// file under that name.
std::string file_resolve_path(const std::string &path)
{
    struct stat st;
    if (path.empty() || lstat_ok(path, st)) return path;

    std::string out = path[0] == '/' ? "/" : "";
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty()) continue;
        // An empty out means a relative path whose first part is being looked up, so the current
        // directory is listed.
        std::string base = out.empty() ? "." : out;
        std::string join = out.empty() ? part : (out.back() == '/' ? out + part : out + "/" + part);
        if (part != "." && part != ".." && !lstat_ok(join, st)) {
            std::vector<std::string> names;
            if (!file_list_directory(base, names)) return path;
            // Directory order is arbitrary; sorting makes the choice repeatable when several names
            // match. In byte order capitals come first, so "README" wins over "readme".
            std::sort(names.begin(), names.end());
            auto hit = std::find_if(names.begin(), names.end(),
                                    [&](const std::string &n) { return same_name_ignoring_case(n, part); });
            if (hit == names.end()) return path;
            join = out.empty() ? *hit : (out.back() == '/' ? out + *hit : out + "/" + *hit);
        }
        out = join;
    }
    return out;
}

// Counts a symbolic link that leads nowhere as existing; the two tests below follow links and
// answer false for it.
bool file_exists(const std::string &path)
{
    struct stat st;
    return !path.empty() && lstat_ok(file_resolve_path(path), st);
}

bool file_is_directory(const std::string &path)
{
    struct stat st;
    return !path.empty() && stat_ok(file_resolve_path(path), st) && S_ISDIR(st.st_mode);
}

bool file_is_regular(const std::string &path)
{
    struct stat st;
    return !path.empty() && stat_ok(file_resolve_path(path), st) && S_ISREG(st.st_mode);
}

// The caller closes the stream, which owns the descriptor; if fdopen fails the descriptor is
// closed here instead.
FILE *file_open_regular(const std::string &path, const char *mode)
{
    int flags = open_flags(mode);
    if (flags < 0 || path.empty()) return nullptr;
    int fd = open_regular_fd(path, flags);
    if (fd < 0) return nullptr;
    FILE *f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

// On OK size is the number of bytes read, which may be less than the file first had if it shrank.
// On TOO_LARGE it exceeds max: with max 100, a file of 150 bytes gives 150 and leaves buf
// untouched, while one that grows past 100 during the reading gives 101 with buf filled.
FileRead file_read_whole(const std::string &path, void *buf, size_t max, size_t &size)
{
    size = 0;
    if (path.empty()) return FileRead::CANNOT_OPEN;
    int fd = open_regular_fd(path, O_RDONLY);
    if (fd < 0) return FileRead::CANNOT_OPEN;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return FileRead::FAILED;
    }
    if (uint64_t(st.st_size) > max) {
        size = size_t(st.st_size);
        ::close(fd);
        return FileRead::TOO_LARGE;
    }
    uint8_t *p = static_cast<uint8_t *>(buf);
    size_t got = 0;
    FileRead result = FileRead::OK;
    for (;;) {
        uint8_t extra;
        // Past max, read one byte more only to learn that the file has grown.
        ssize_t n = got < max ? ::read(fd, p + got, max - got) : ::read(fd, &extra, 1);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = FileRead::FAILED;
            break;
        }
        if (n == 0) break;
        // Only the one-byte read into extra can get here with data, so the file holds more than
        // max.
        if (got >= max) {
            result = FileRead::TOO_LARGE;
            got = max + 1;
            break;
        }
        got += size_t(n);
    }
    ::close(fd);
    size = got;
    return result;
}

namespace {

// The file that replacing path replaces (through symbolic links) into target, and
// st when exists. false when path is empty or names something other than a
// regular file or nothing (a directory, a device, a FIFO, a link that leads nowhere).
bool replace_target(const std::string &path, std::string &target, struct stat &st, bool &exists)
{
    exists = false;
    if (path.empty()) return false;
    target = file_resolve_path(path);
    // Nothing there is fine; a name too long, a loop or a file used as a directory is not.
    if (!lstat_ok(target, st)) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) {
        // The rename must replace the file the link leads to, not the link itself. st described
        // the link until now, so it is read again for the real file.
        char *real = ::realpath(target.c_str(), nullptr);
        if (!real) return false;
        target = real;
        std::free(real);
        if (!lstat_ok(target, st)) return false;
    }
    exists = true;
    return S_ISREG(st.st_mode);
}

}  // namespace

// Checks the kind of target and, for a new file, that its directory exists. Write permission is
// not tested, so file_replace can still refuse.
bool file_replaceable(const std::string &path)
{
    std::string target;
    struct stat st;
    bool exists = false;
    return replace_target(path, target, st, exists) && (exists || file_is_directory(directory_of(target)));
}

// Whoever opens the target sees either the old content or the new, never a part, because the
// rename swaps them in one step. CANNOT_CREATE means no temporary file was made, FAILED that a
// later step went wrong; the old target stays in place in both cases.
FileReplace file_replace(const std::string &path, const void *data, size_t size)
{
    std::string target;
    struct stat st;
    bool exists = false;
    if (!replace_target(path, target, st, exists)) return FileReplace::CANNOT_CREATE;
    // mkstemp makes its file readable and writable by the owner only, so the final mode is worked
    // out here and set with fchmod.
    mode_t mode = new_file_mode();
    if (exists) {
        // A file the user may not write is not replaced behind its back.
        if (::access(target.c_str(), W_OK) != 0) return FileReplace::CANNOT_CREATE;
        mode = st.st_mode & 07777;
    }

    // The temporary file goes in the target's own directory because rename cannot cross file
    // systems.
    std::string dir = directory_of(target);
    // The temporary file's name is the target's, cut where needed to leave room
    // for the '.' before it and the ".XXXXXX" after it.
    const long name_max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    // The 8 is one '.' plus the seven bytes of ".XXXXXX". With a limit of 255, up to 247 bytes of
    // the name are kept: 1 + 247 + 7 = 255.
    const size_t room = size_t(name_max > 8 ? name_max : NAME_MAX) - 8;
    std::string temp_name = ".";
    temp_name += name_of(target).substr(0, room);
    temp_name += ".XXXXXX";
    std::string temp = file_join(dir, temp_name);
    // mkstemp writes the chosen letters over the X's, so it needs a writable buffer ending in NUL.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    int fd;
    {
        // The name is known to the signal path from the moment the file exists.
        TerminationSignalsHeld held;
        fd = ::mkstemp(name.data());
        if (fd >= 0) signal_pending_file(name.data());
    }
    if (fd < 0) return FileReplace::CANNOT_CREATE;
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && file_write_all(fd, data, size);
    if (ok && replace_file_before_rename) replace_file_before_rename(name.data());
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose content was never stored.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after an earlier failure; its own
    // error counts too, as it may report a failed write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(name.data(), target.c_str()) == 0;
    if (!ok) ::unlink(name.data());
    // Only now: a signal before this unlinks a name that is gone, which is harmless.
    signal_pending_file(nullptr);
    if (!ok) return FileReplace::FAILED;
    // Makes the rename itself durable; the new file is in place either way.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return FileReplace::OK;
}

bool replace_file(const std::string &path, const void *data, size_t size)
{
    return file_replace(path, data, size) == FileReplace::OK;
}

// The names include "." and ".." and come in no set order. An empty dir means the current
// directory; on failure names is left empty.
bool file_list_directory(const std::string &dir, std::vector<std::string> &names)
{
    names.clear();
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    while (struct dirent *e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return true;
}

DirectoryStamp file_directory_stamp(const std::string &dir)
{
    constexpr int64_t SECOND_NS = 1000000000;
    // A time without a fraction of a second may come from a file system that
    // counts whole seconds (two, on FAT); the others tick at least every 10 ms.
    constexpr int64_t WHOLE_SECONDS_TICK_NS = 2 * SECOND_NS;
    constexpr int64_t FINE_TICK_NS = 20000000;

    DirectoryStamp stamp;
    struct timespec now;
    struct stat st;
    // The clock is read before the stat: a change the stat misses comes later, so
    // when settled, after the tick, with another modification time.
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || !stat_ok(file_resolve_path(dir), st) || !S_ISDIR(st.st_mode))
        return stamp;
    stamp.valid = true;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.modified_ns = int64_t(st.st_mtim.tv_sec) * SECOND_NS + st.st_mtim.tv_nsec;
    // A change time of 10.0 s counts as settled from 12.0 s on, one of 10.5 s from 10.52 s on.
    const int64_t tick = st.st_mtim.tv_nsec == 0 ? WHOLE_SECONDS_TICK_NS : FINE_TICK_NS;
    stamp.settled = int64_t(now.tv_sec) * SECOND_NS + now.tv_nsec >= stamp.modified_ns + tick;
    return stamp;
}

// An unsettled listing never counts as unchanged: another change within the same tick could leave
// the modification time as it was. Only the older stamp needs to be settled, as it is the one the
// listing goes with.
bool file_directory_unchanged(const DirectoryStamp &listed, const DirectoryStamp &now)
{
    return listed.valid && listed.settled && now.valid && listed.device == now.device && listed.inode == now.inode &&
           listed.modified_ns == now.modified_ns;
}

// Makes one level only. The result of mkdir is ignored because the check after it decides, so a
// directory that someone else made meanwhile is a success too.
bool file_make_directory(const std::string &path)
{
    if (path.empty()) return false;
    if (file_is_directory(path)) return true;
    ::mkdir(path.c_str(), 0777);
    return file_is_directory(path);
}

bool file_make_directories(const std::string &path)
{
    if (path.empty()) return false;
    std::string made;
    size_t start = 0;
    if (path[0] == '/') {
        made = "/";
        start = 1;
    }
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) {
            // Resolving after each step reuses an existing parent spelled in another case;
            // resolving the whole path at once would leave it unchanged while its last part is
            // missing.
            made = file_resolve_path(file_join(made, path.substr(start, end - start)));
            if (!file_is_directory(made)) ::mkdir(made.c_str(), 0777);
        }
        start = end + 1;
    }
    return file_is_directory(path);
}

bool file_change_directory(const std::string &path)
{
    return !path.empty() && ::chdir(file_resolve_path(path).c_str()) == 0;
}

// Refuses directories. A symbolic link is removed itself, and what it leads to stays.
bool file_delete(const std::string &path)
{
    if (path.empty()) return false;
    std::string real = file_resolve_path(path);
    struct stat st;
    if (!lstat_ok(real, st) || S_ISDIR(st.st_mode)) return false;
    return ::unlink(real.c_str()) == 0;
}

int64_t file_free_space(const std::string &path)
{
    struct statvfs vfs;
    std::string real = file_resolve_path(path.empty() ? "." : path);
    if (::statvfs(real.c_str(), &vfs) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // bytes give 4096000.
    return int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
}

// Leaves an empty file behind for the caller to use and delete. O_EXCL makes the check and the
// creation one step, so two processes cannot get the same name. Only a name already taken leads to
// another try, up to 100; on failure path is not changed.
bool file_create_unique(const std::string &dir, std::string &path)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device rd;
    std::mt19937 gen(rd());
    std::string real = file_resolve_path(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "RK";
        for (int i = 0; i < 6; ++i) name += letters[gen() % 36];
        std::string candidate = file_join(real, name);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode());
        if (fd >= 0) {
            ::close(fd);
            path = candidate;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

std::string file_current_directory()
{
    char *cwd = ::getcwd(nullptr, 0);  // of any length
    std::string dir = cwd ? cwd : "";
    std::free(cwd);
    return dir;
}

std::string file_program_directory(bool *too_long)
{
    if (too_long) *too_long = false;
    std::vector<char> buf(256);
    for (;;) {
        // readlink cuts a long result without an error and adds no NUL, so only a length below the
        // buffer's proves the text complete: 256 bytes in a buffer of 256 means another try with
        // 512.
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n <= 0) {
            if (too_long) *too_long = n < 0 && errno == ENAMETOOLONG;
            return "";
        }
        // A link that fills the buffer may have been cut: again with more room.
        if (size_t(n) < buf.size()) return directory_of(std::string(buf.data(), size_t(n)));
        buf.resize(buf.size() * 2);
    }
}

bool file_path_too_long(const std::string &path)
{
    struct stat st;
    // PATH_MAX includes the closing NUL, so a path of that length is already too long. A shorter
    // path can still fail on a single part that is too long, which only lstat tells.
    return path.size() >= PATH_MAX || (!lstat_ok(path, st) && errno == ENAMETOOLONG);
}

// The drive's variable comes first, RADKIT_DRIVE_D for 'd' or 'D'; only C falls back to the home
// directory, and only if its variable is unset or empty. A variable naming no directory makes the
// call fail without that fallback. dir is set only on success.
bool drive_directory(char letter, std::string &dir)
{
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return false;
    std::string name = std::string("RADKIT_DRIVE_") + letter;
    const char *value = std::getenv(name.c_str());
    std::string found;
    if (value && *value) {
        found = value;
    } else if (letter == 'C') {
        const char *home = std::getenv("HOME");
        if (home && *home) {
            found = home;
        } else if (struct passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            found = pw->pw_dir;
        }
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    if (found.empty() || !file_is_directory(found)) return false;
    dir = found;
    return true;
}

char current_drive_letter() { return 'C'; }

// Leading slashes of rest are dropped, so "/a" and "/b" give "/a/b". With an empty dir, rest is
// returned untouched and may be absolute.
std::string file_join(const std::string &dir, const std::string &rest)
{
    if (dir.empty()) return rest;
    size_t start = 0;
    while (start < rest.size() && rest[start] == '/') ++start;
    if (dir.back() == '/') return dir + rest.substr(start);
    return dir + "/" + rest.substr(start);
}

// Returns a blocking descriptor that the caller closes, or -1 with the reason in why. At least one
// open is tried, even with a wait of 0.
int file_open_output(const std::string &path, int64_t reader_wait_ms, FileWrite &why)
{
    why = FileWrite::CANNOT_CREATE;
    if (path.empty()) return -1;
    const int64_t deadline = clock_now_milliseconds() + reader_wait_ms;
    for (;;) {
        // Non-blocking, so that neither a FIFO without a reader nor a device
        // waiting for its carrier holds the open.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            int fl = ::fcntl(fd, F_GETFL);
            if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
                ::close(fd);
                return -1;
            }
            why = FileWrite::OK;
            return fd;
        }
        struct stat st;
        // ENXIO on a FIFO means nobody has it open for reading, the one failure worth waiting on.
        // errno is tested first because stat_ok may change it.
        if (errno != ENXIO || !stat_ok(path, st) || !S_ISFIFO(st.st_mode)) return -1;
        why = FileWrite::NO_READER;
        const int64_t left = deadline - clock_now_milliseconds();
        if (left <= 0) return -1;
        // Sleeps in steps of at most 20 ms without passing the deadline: a wait of 50 ms is cut
        // into about 20, 20 and 10.
        clock_sleep_milliseconds(left < 20 ? left : 20);
    }
}

// Compares device and inode after following links, so two hard links, or a link and its target,
// are the same file. False if either cannot be found.
bool file_same(const std::string &a, const std::string &b)
{
    struct stat sa, sb;
    return ::stat(file_resolve_path(a).c_str(), &sa) == 0 && ::stat(file_resolve_path(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
