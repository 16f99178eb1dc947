// A temporary folder for one test, removed with everything in it; the current folder is restored.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Gives a test its own directory under /tmp and, on destruction, returns to the directory that was
// current at construction and deletes the tree. The constructor does not enter the new directory.
class TestFolder {
public:
    TestFolder()
    {
        // mkdtemp overwrites the six X in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/engine_core_XXXXXX";
        path_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
    }
    ~TestFolder()
    {
        // Leave first: the test may have made the doomed directory the current one.
        std::filesystem::current_path(old_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would delete the directory while the original still uses it.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
    std::filesystem::path old_;
};
