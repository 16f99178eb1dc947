// The examples in a work folder of their own, changed at explicit offsets, exported by quendal
// and read back by Ghostscript and netpbm.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/record_offsets.h"

namespace inputs {

// Offsets in a binary parameter file: the coordinate system after the 16-byte tag, then graph
// records of 1728 bytes.
inline constexpr std::size_t kRecord = record_offsets::kCoordinateSystemAt;
inline constexpr std::size_t kGraph1 = record_offsets::kFirstGraphAt;

struct Patch {
    enum class Kind { Float, Short, Int };
    std::size_t offset;
    Kind kind;
    double value;
};
inline Patch Float(std::size_t offset, double value) { return {offset, Patch::Kind::Float, value}; }
inline Patch Short(std::size_t offset, int value) { return {offset, Patch::Kind::Short, static_cast<double>(value)}; }
inline Patch Int(std::size_t offset, int value) { return {offset, Patch::Kind::Int, static_cast<double>(value)}; }

void Apply(std::string& bytes, const std::vector<Patch>& patches);

// A text block of one free text and one vector, written field by field.
struct Annotation {
    float text_x = 0.2F, text_y = 0.8F, angle = 0.0F, font_size = 1.0F;
    float vector_x[2] = {0.1F, 0.4F}, vector_y[2] = {0.1F, 0.3F};
    std::int32_t vector_show = 1;
};
std::string AnnotationBlock(const Annotation& a, const std::string& text);

struct Timed {
    e2e::RunResult run;
    double seconds = 0;
    // What the run read from files, pipes and devices (the kernel's count, which a process that
    // ends hands to the one that waits for it): the program's own files take a few megabytes.
    std::uint64_t bytesRead = 0;
};

struct Box {
    int llx = 0, lly = 0, urx = 0, ury = 0;
    bool found = false;
};

class ExampleRun : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    std::string Example(const std::string& name) const;
    void Put(const std::string& name, const std::string& bytes) const;
    std::filesystem::path File(const std::string& name) const { return work_.File(name); }

    Timed Quendal(std::vector<std::string> arguments, int seconds = 120) const;
    e2e::RunResult Tool(const std::vector<std::string>& argv) const { return e2e::Run(argv, work_.path()); }

    // Ghostscript's own bounding box of the page; the run must succeed.
    Box GhostscriptBox(const std::filesystem::path& eps) const;
    // The text Ghostscript reads off the page.
    std::string PageText(const std::filesystem::path& eps) const;
    // A page Ghostscript renders, without "nan" or an open string, whose box lies on an A4
    // page; the reason when it is not.
    std::string EpsFault(const std::filesystem::path& eps) const;
    // A PPM netpbm reads, of the given size; the reason when it is not.
    std::string PpmFault(const std::filesystem::path& ppm, int width, int height) const;

    TemporaryFolder work_;

private:
    static TemporaryFolder* examples_;
};

// No sanitizer found undefined behaviour in the run.
inline bool SanitizerQuiet(const e2e::RunResult& run) { return run.err.find("runtime error") == std::string::npos; }

} // namespace inputs
