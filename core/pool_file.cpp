/*
 * Reads one record from a pool file into a cleared buffer, so a short file leaves zeros behind its
 * data.
 */
#include "core/pool_file.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

PoolRead pool_file_read(const std::string &path, const char *mode, void *out, size_t size)
{
    FILE *file = file_open_regular(path, mode);
    if (!file) return PoolRead::CANNOT_OPEN;
    std::memset(out, 0, size);
    const size_t got = std::fread(out, 1, size, file);
    // A short count alone may just mean end of file; ferror tells the two apart.
    const bool failed = got < size && std::ferror(file);
    std::fclose(file);
    if (failed) {
        std::memset(out, 0, size);
        return PoolRead::FAILED;
    }
    return got < size ? PoolRead::SHORT : PoolRead::WHOLE;
}
