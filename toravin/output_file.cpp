// The output file and the clean-up of an abnormal end.
#include "toravin/output_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toravin {

OutputFile& output_file()
{
    static OutputFile instance;
    return instance;
}

bool OutputFile::open(const std::string& name)
{
    name_ = name;
    std::vector<char> pattern(name.begin(), name.end());
    for (char c : std::string(".tmpXXXXXX"))
        pattern.push_back(c);
    pattern.push_back('\0');
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temporary_ = pattern.data();
    // mkostemp creates mode 0600; the finished file gets the usual permissions.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    stream_ = ::fdopen(fd, "w+b");
    if (!stream_) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        return false;
    }
    return true;
}

bool OutputFile::commit()
{
    if (!stream_)
        return false;
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    if (ok && std::rename(temporary_.c_str(), name_.c_str()) == 0)
        return true;
    ::unlink(temporary_.c_str());
    return false;
}

void OutputFile::discard()
{
    if (!stream_)
        return;
    std::fclose(stream_);
    stream_ = nullptr;
    ::unlink(temporary_.c_str());
}

void abnormal_exit(int flag)
{
    if (flag == 0)
        return;
    std::fflush(stdout);
    OutputFile& output = output_file();
    if (output.is_open()) {
        output.discard();
        std::fprintf(stderr, "Remove incomplete output file '%s'\n", output.name().c_str());
    }
    std::fprintf(stderr, "Abnormal termination\n");
}

} // namespace toravin
