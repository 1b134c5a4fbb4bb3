#pragma once
// Host file layer standing in for the DOS file, directory and drive services.
// Paths are host paths. Lookups of existing names fall back to a case-insensitive
// match; files the programs create are created as spelled. Nothing here draws.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The existing file or directory that path names: the exact spelling when it
// exists, else each component matched case-insensitively (first match in sorted
// order). A path with no such match comes back unchanged.
std::string file_resolve_path(const std::string &path);

// 1 when path (resolved as above) names anything / a directory / a regular file.
bool file_exists(const std::string &path);
bool file_is_directory(const std::string &path);
bool file_is_regular(const std::string &path);

// Opens a regular file (resolved as above) with an fopen mode; nullptr when it
// is missing, is not a regular file (directory, FIFO, device) or cannot be opened.
// Opening never blocks on a FIFO.
FILE *file_open_regular(const std::string &path, const char *mode);

enum class FileRead {
    OK,           // size bytes read, the whole file
    CANNOT_OPEN,  // missing, not a regular file, or no permission
    TOO_LARGE,    // longer than max; size holds its length, buf holds nothing useful
    FAILED,       // an I/O error while reading
};

// Reads a whole regular file of at most max bytes into buf; size gets its length.
FileRead file_read_whole(const std::string &path, void *buf, size_t max, size_t &size);

// Replaces the file at path with size bytes: writes a temporary file in the same
// directory, checks every byte, flushes it to disk and renames it over the target.
// An existing case-insensitive match is the file replaced (through a symbolic
// link, its target); a file the user may not write is refused. false leaves
// the old file byte for byte as it was. A SIGINT, SIGTERM or SIGHUP that ends
// the program while the temporary file exists removes it.
bool replace_file(const std::string &path, const void *data, size_t size);

enum class FileReplace {
    OK,
    CANNOT_CREATE,  // the target is not a writable regular file, or no temporary file can be made
    FAILED,         // a write, flush or rename failed (a full disk, a file size limit)
};

// replace_file with the reason of a failure.
FileReplace file_replace(const std::string &path, const void *data, size_t size);

// true when path is a place replace_file may put a file, as far as its kind goes:
// it names a regular file (through symbolic links), or nothing in an existing
// directory. Permissions are left to the save.
bool file_replaceable(const std::string &path);

// Test seam: when set, replace_file calls it with the temporary file's path once
// the data is written, before the file is flushed and renamed.
extern void (*replace_file_before_rename)(const char *temp_path);

// Writes all of data to an open descriptor; false on any failure (a full disk,
// a file size limit, a closed pipe).
bool file_write_all(int fd, const void *data, size_t size);

enum class FileWrite {
    OK,
    CANNOT_CREATE,  // the file could not be created or opened for writing
    NO_READER,      // a FIFO that no program opened for reading in time
    FAILED,         // not every byte was written
};

// Opens path to write an output to: a regular file is created, or emptied when it
// exists; a device (a printer, a terminal) is opened as it is; a FIFO is given up
// to reader_wait_ms for a reader. Opening never blocks beyond that. The descriptor
// (close-on-exec, blocking writes), or -1 with why set.
int file_open_output(const std::string &path, int64_t reader_wait_ms, FileWrite &why);

// true when both paths (resolved as above) name one file: the same device and inode.
bool file_same(const std::string &a, const std::string &b);

// Names in a directory (files and directories, "." and ".." included), in the
// order the host returns them. false when the directory cannot be read.
bool file_list_directory(const std::string &dir, std::vector<std::string> &names);

// What a listing of a directory depends on, as cheap to take as one stat.
struct DirectoryStamp {
    bool valid = false;    // false when the directory could not be looked at
    bool settled = false;  // taken after the tick of its modification time was over
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t modified_ns = 0;  // modification time, nanoseconds since 1970
};

// The stamp of dir (resolved as above). A file system stamps a change with the
// time of its clock tick (two seconds on some), so a change within the tick of
// the last one can leave the modification time as it was: a stamp taken within
// that tick is not settled.
DirectoryStamp file_directory_stamp(const std::string &dir);

// true when a listing taken at stamp listed still holds at stamp now: both taken,
// listed settled, and the same directory with the same modification time.
bool file_directory_unchanged(const DirectoryStamp &listed, const DirectoryStamp &now);

// Creates one directory (0777 less umask); true when it exists afterwards.
bool file_make_directory(const std::string &path);

// Creates path and every missing level above it (existing levels found whatever
// their case); true when the whole path is a directory afterwards.
bool file_make_directories(const std::string &path);

// Makes path (resolved as above) the working directory; true when it is.
bool file_change_directory(const std::string &path);

// Deletes a regular file (resolved as above); true when it was removed.
bool file_delete(const std::string &path);

// Free bytes on the file system holding path, or -1 when unknown.
int64_t file_free_space(const std::string &path);

// Creates a new empty file with a unique 8.3 name in dir; path gets its full path.
bool file_create_unique(const std::string &dir, std::string &path);

// Current working directory, or "" when it cannot be had.
std::string file_current_directory();

// Directory of the running executable (from /proc/self/exe), without a trailing
// separator; "" when it cannot be had (too_long, when given, set when that is
// because its path is too long for the system).
std::string file_program_directory(bool *too_long = nullptr);

// true when the system refuses path (or one of its names) for its length.
bool file_path_too_long(const std::string &path);

// Host directory of DOS drive letter (A..Z, either case): RADKIT_DRIVE_<X> when
// set and not empty, else for drive C the home directory. false when the drive is
// not there (no host directory, or it is not a directory).
bool drive_directory(char letter, std::string &dir);

// The drive that is current at start-up: 'C'.
char current_drive_letter();

// Joins dir and a relative path with one separator (none doubled).
std::string file_join(const std::string &dir, const std::string &rest);
