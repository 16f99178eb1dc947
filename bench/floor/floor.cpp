// The single-thread floor of an ASCII export: what any program that plots a table in one thread
// has to do at least. It starts, maps the table, converts every number with std::from_chars,
// keeps only each column's range (a plot needs the range; the values are not stored), and writes
// an output file of the given size. Nothing is drawn.
//   floor TABLE COLUMNS OUTPUT BYTES
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int Fail(const char* what)
{
    std::perror(what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: floor TABLE COLUMNS OUTPUT BYTES\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    const long long bytes = std::atoll(argv[4]);
    const int in = ::open(argv[1], O_RDONLY);
    struct stat info {};
    if (in < 0 || ::fstat(in, &info) != 0 || columns < 1)
        return Fail(argv[1]);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* map = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in, 0) : nullptr;
    if (map == MAP_FAILED)
        return Fail("mmap");
    std::vector<double> low(columns, std::numeric_limits<double>::max());
    std::vector<double> high(columns, std::numeric_limits<double>::lowest());
    const char* p = static_cast<const char*>(map);
    const char* const end = p + size;
    long long count = 0;
    for (int column = 0;; column = column + 1 == columns ? 0 : column + 1) {
        while (p < end && IsSpace(*p))
            ++p;
        if (p == end)
            break;
        double value = 0.0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            return Fail("not a number");
        p = next;
        const double narrowed = static_cast<float>(value);
        low[column] = std::min(low[column], narrowed);
        high[column] = std::max(high[column], narrowed);
        ++count;
    }
    const int out = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return Fail(argv[3]);
    std::vector<char> block(1 << 20, '\0');
    for (long long left = bytes; left > 0;) {
        const ssize_t written = ::write(out, block.data(), static_cast<std::size_t>(std::min<long long>(left, block.size())));
        if (written <= 0)
            return Fail("write");
        left -= written;
    }
    if (::close(out) != 0)
        return Fail("close");
    // The ranges are printed so that no conversion can be left out.
    std::printf("%lld numbers, column 1 from %g to %g\n", count, low[0], high[0]);
    return 0;
}
