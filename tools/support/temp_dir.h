#pragma once
// A fresh directory under /tmp for one test, removed with all it holds, and
// whole-file reads and writes.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_files {

inline std::string read_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> read_bytes(const std::string &path)
{
    const std::string text = read_text(path);
    return {text.begin(), text.end()};
}

inline void write_bytes(const std::string &path, const void *data, size_t size)
{
    std::ofstream(path, std::ios::binary).write(static_cast<const char *>(data), std::streamsize(size));
}

inline void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes)
{
    write_bytes(path, bytes.data(), bytes.size());
}

class TempDir {
public:
    // The directory is /tmp/<prefix>_XXXXXX.
    explicit TempDir(const std::string &prefix)
    {
        std::string pattern = "/tmp/" + prefix + "_XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory like " + pattern);
        dir_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return dir_; }
    std::string path(const std::string &name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// A directory made inside a TempDir, so that a name leading out of it ("../X")
// still stays inside the test's own directory.
class SubDir {
public:
    SubDir(const TempDir &root, const std::string &name) : dir_(root.path(name))
    {
        std::filesystem::create_directory(dir_);
    }
    const std::string &path() const { return dir_; }
    std::string path(const std::string &name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

}  // namespace test_files
