// The work folder, the patches and the outside tools of the input tests.
#include "inputs_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "postscript_check.h"

namespace inputs {

namespace {

// Gives every test a private copy of generated example files, lets it change their bytes, runs the
// program on them and judges the output with outside tools. The examples are made once per suite
// and shared through a static pointer; each test then copies them into its own work folder, so
// changes never reach another test. A test usually reads an example, patches the bytes, stores
// them, runs the program and passes the result to a fault check. The fault checks return an empty
// string for success and otherwise the reason, which a failed comparison then prints.
std::string ReadAll(const std::filesystem::path& file)
{
    // A file that can't be opened yields an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes this process and the children it waited for have read ("rchar").
std::uint64_t BytesReadHere()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return 0;
}

// The type of the value decides how many bytes are written, in the machine's own byte order. A
// string that is too short grows with zero bytes first: a 4-byte value at offset 40 needs a length
// of 44.
template <typename T>
void PutAt(std::string& bytes, std::size_t offset, T value)
{
    if (bytes.size() < offset + sizeof value)
        bytes.resize(offset + sizeof value, '\0');
    // Copied bytewise because an offset need not be aligned for the type.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A4 in points, either way round, with a little room for the pen.
constexpr int kPageLong = 842 + 5, kPageShort = 595 + 5;

} // namespace

TemporaryFolder* ExampleRun::examples_ = nullptr;

// Patches are applied in order, so a later one wins where two overlap. The kind picks the stored
// width: 4, 2 or 4 bytes.
void Apply(std::string& bytes, const std::vector<Patch>& patches)
{
    for (const Patch& p : patches) {
        if (p.kind == Patch::Kind::Float)
            PutAt(bytes, p.offset, static_cast<float>(p.value));
        else if (p.kind == Patch::Kind::Short)
            PutAt(bytes, p.offset, static_cast<std::int16_t>(p.value));
        else
            PutAt(bytes, p.offset, static_cast<std::int32_t>(p.value));
    }
}

// The result is always 598 bytes: a 12-byte tag, 544 for the text, a 14-byte tag and 28 for the
// vector.
std::string AnnotationBlock(const Annotation& a, const std::string& text)
{
    std::string block = "QUENDAL TEXT";
    std::string record(544, '\0');
    PutAt<std::int16_t>(record, 2, 15); // box colour
    PutAt(record, 4, a.text_x);
    PutAt(record, 8, a.text_y);
    PutAt(record, 12, a.angle);
    PutAt(record, 16, 1.0F); // line spacing
    PutAt(record, 20, 1.0F); // box length
    PutAt<std::int32_t>(record, 36, 2);
    PutAt(record, 40, a.font_size);
    // At most 499 bytes are copied, up to offset 542, so the record's last byte stays zero and
    // ends the text.
    std::memcpy(record.data() + 44, text.data(), std::min<std::size_t>(text.size(), 499));
    block += record;
    block += "QUENDAL VECTOR";
    std::string vector(28, '\0');
    PutAt(vector, 4, a.vector_x[0]);
    PutAt(vector, 8, a.vector_x[1]);
    PutAt(vector, 12, a.vector_y[0]);
    PutAt(vector, 16, a.vector_y[1]);
    PutAt<std::int16_t>(vector, 20, 3);
    PutAt<std::int16_t>(vector, 22, 1);
    PutAt<std::int32_t>(vector, 24, a.vector_show);
    return block + vector;
}

void ExampleRun::SetUpTestSuite()
{
    examples_ = new TemporaryFolder;
    const e2e::RunResult made = e2e::Run({e2e::MakeExamples(), examples_->path().string()}, examples_->path());
    ASSERT_EQ(made.status, 0) << made.err;
}

void ExampleRun::TearDownTestSuite()
{
    delete examples_;
    examples_ = nullptr;
}

void ExampleRun::SetUp()
{
    for (const auto& entry : std::filesystem::directory_iterator(examples_->path()))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), work_.File(entry.path().filename().string()));
}

std::string ExampleRun::Example(const std::string& name) const { return ReadAll(work_.File(name)); }

void ExampleRun::Put(const std::string& name, const std::string& bytes) const
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a program is started on it.
    std::ofstream(work_.File(name), std::ios::binary | std::ios::trunc) << bytes;
}

Timed ExampleRun::Quendal(std::vector<std::string> arguments, int seconds) const
{
    arguments.insert(arguments.begin(), e2e::Quendal());
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t readBefore = BytesReadHere();
    Timed timed;
    timed.run = e2e::Run(arguments, work_.path(), seconds);
    // The counter is cumulative, hence the difference; a child's reads are added only once it has
    // been waited for, so this must follow the run.
    timed.bytesRead = BytesReadHere() - readBefore;
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timed;
}

Box ExampleRun::GhostscriptBox(const std::filesystem::path& eps) const
{
    // The bbox device reports on standard error, not on standard output.
    const e2e::RunResult gs =
        Tool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", eps.string()});
    Box box;
    const auto at = gs.err.find("%%BoundingBox:");
    // In the format, four percent signs match the two in the text.
    box.found =
        gs.status == 0 && at != std::string::npos &&
        std::sscanf(gs.err.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &box.llx, &box.lly, &box.urx, &box.ury) == 4;
    return box;
}

std::string ExampleRun::PageText(const std::filesystem::path& eps) const
{
    return Tool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=-",
                 eps.string()})
        .out;
}

std::string ExampleRun::EpsFault(const std::filesystem::path& eps) const
{
    const std::string fault = postscript_check::FaultOf(ReadAll(eps));
    if (!fault.empty())
        return fault;
    const Box box = GhostscriptBox(eps);
    if (!box.found)
        return "Ghostscript renders no page";
    // Neither side may pass 847 and the smaller may not pass 600: upper corners of 800 and 500
    // fit, 700 and 700 do not.
    const bool on_page = box.llx >= 0 && box.lly >= 0 && box.urx <= kPageLong && box.ury <= kPageLong &&
                         std::min(box.urx, box.ury) <= kPageShort;
    if (!on_page)
        return "bounding box off the page: " + std::to_string(box.llx) + " " + std::to_string(box.lly) + " " +
               std::to_string(box.urx) + " " + std::to_string(box.ury);
    return {};
}

std::string ExampleRun::PpmFault(const std::filesystem::path& ppm, int width, int height) const
{
    const e2e::RunResult info = Tool({"/usr/bin/pnmfile", ppm.string()});
    const std::string expected = "PPM raw, " + std::to_string(width) + " by " + std::to_string(height);
    if (info.status != 0 || info.out.find(expected) == std::string::npos)
        return "pnmfile: " + info.out + info.err;
    return {};
}

} // namespace inputs
