#pragma once
// Reading a pool file: one frequency set or tone set record, as its pool
// editor saved it.

#include <cstddef>
#include <string>

enum class PoolRead {
    WHOLE,        // the record's size bytes read (a longer file's rest is not read)
    SHORT,        // the file is shorter: what it holds read, the rest of the record 0
    CANNOT_OPEN,  // missing, not a regular file, or not to be opened with the mode
    FAILED,       // an I/O error while reading; the record is all 0
};

// Reads the first size bytes of the regular file path, opened with the fopen
// mode ("rb", or "rb+" where a file that cannot be written counts as missing),
// into out. out is cleared once the file is open; CANNOT_OPEN leaves it as it was.
PoolRead pool_file_read(const std::string &path, const char *mode, void *out, size_t size);

// true when pool_file_read left a record to take: WHOLE or SHORT.
inline bool pool_record_read(PoolRead read) { return read == PoolRead::WHOLE || read == PoolRead::SHORT; }
