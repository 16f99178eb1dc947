// Puts the current folder back when a test that lets the program change it ends.
#pragma once

#include <filesystem>
#include <system_error>

class KeptCurrentFolder {
public:
    KeptCurrentFolder() : kept_(std::filesystem::current_path()) { }
    ~KeptCurrentFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(kept_, ignored);
    }
    KeptCurrentFolder(const KeptCurrentFolder&) = delete;
    KeptCurrentFolder& operator=(const KeptCurrentFolder&) = delete;

private:
    std::filesystem::path kept_;
};
