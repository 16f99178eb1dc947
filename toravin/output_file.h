// The output file: written as a partial file beside its final name (os2::CreatePartialFile) and
// renamed into place only when complete, so a failed run never leaves a half-written file and
// never touches an older one, nor does a run that a signal ends; what a killed run left, the next
// run to the same file removes.
#pragma once

#include "platform/os2/partial_files.h"
#include "toravin/byte_output.h"

#include <cstdio>
#include <memory>
#include <string>

namespace toravin {

class OutputFile : public ByteOutput {
public:
    // Creates the temporary file beside `name`; false when that fails (see failure_reason).
    bool open(const std::string& name);
    using ByteOutput::write;
    bool write(const std::uint8_t* bytes, std::size_t n) override;
    // Hands what is buffered to the file; false when it did not take it.
    bool flush();
    // Back to the first byte, to rewrite the header.
    bool seek_to_start();
    // Flushes, closes and renames into place. On failure nothing is renamed and the incomplete
    // file waits for discard().
    bool commit();
    // Closes and deletes the incomplete file.
    void discard();
    // True from open until commit succeeds or discard.
    bool is_open() const { return !incomplete_.path.empty(); }
    const std::string& name() const { return name_; }
    // Whether a step failed, and why the first one did.
    bool has_failed() const { return error_ != 0; }
    const char* failure_reason() const;

private:
    bool failed(int error);

    std::FILE* stream_ = nullptr;
    std::unique_ptr<char[]> buffer_; // the stream's, freed after its close
    std::string name_;
    os2::Partial incomplete_; // the partial file, removed however the process ends
    int error_ = 0;
};

OutputFile& output_file();

// With flag 1: removes an opened, incomplete output and reports the abnormal end.
void abnormal_exit(int flag);

} // namespace toravin
