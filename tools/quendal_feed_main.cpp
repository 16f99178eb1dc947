// quendal-feed: an outside data producer that publishes columns in \SHAREMEM\QUENDAL_SHM and
// announces them through a trigger semaphore \SEM32\QUENDAL_TRIGGERn, as the data monitor expects.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/os2/os2.h"
#include "platform/os2/regular_file.h"
#include "tools/quendal_feed_columns.h"

namespace {

// Publishes columns of numbers in a named shared-memory block and hands them over through a
// semaphore. The command line becomes an Options, whose columns are measured before anything is
// created; then main makes the block and the semaphore, lets Publish run the rounds, and gives
// both back. In a round the block is filled, the semaphore is reset to announce it, and the wait
// ends when the other side posts it again. Signals merely set a flag that the waiting loops look
// at, so an interrupted run still reaches the clean-up in main.
constexpr const char* kBlockName = "\\SHAREMEM\\QUENDAL_SHM";
constexpr ULONG kWaitSlice = 100; // ms between looks at an interrupt while waiting

// These numbers are the exit statuses promised in kHelp, so the two have to change together.
enum ExitCode { kDone = 0, kBadInput = 1, kNoObjects = 2, kNoAcknowledgement = 3, kInterrupted = 4 };

constexpr const char* kHelp = R"(Usage: quendal-feed [OPTIONS] [COLUMN ...]

Publishes columns of numbers for quendal in the shared-memory block \SHAREMEM\QUENDAL_SHM
(float32 values: the number of columns K, then for each column its length and its values)
and announces them through the trigger semaphore \SEM32\QUENDAL_TRIGGERn of the data monitor:
the semaphore is created posted, reset to announce the data, and quendal posts it again once it
has drawn them. Everything created is removed on exit.

A COLUMN is a list of numbers separated by ',' or ';', e.g.  1,2,3  or  "0.5;-1e3".

Options:
  -f, --file FILE     read columns from a text table: one row per line, numbers separated by
                      blanks, tabs, ',' or ';', every row with the same count; lines starting with
                      '#' are skipped. Table columns come before COLUMN arguments.
  -t, --trigger N     use \SEM32\QUENDAL_TRIGGERn, N from 1 to 9 (default 1)
  -k, --repeat K      announce the data K times, each after the previous acknowledgement
                      (default 1); 0 publishes without announcing and holds the block until
                      interrupted (for interval monitoring and plain loads)
  -w, --wait MS       wait at most MS milliseconds for each acknowledgement (default 60000)
  -h, --help          show this text

Environment: QUENDAL_OBJECT_NAMESPACE, when set (letters, digits, '_', '-'), puts both names in
a namespace of their own, as test runs do; quendal must then run with the same value.

Exit status: 0 done, 1 bad command line or input, 2 block or semaphore could not be created
(another producer may be running), 3 no acknowledgement in time, 4 interrupted.
)";

// A volatile sig_atomic_t is what a signal handler may portably write; the waiting loops poll it
// after each slice.
volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

// Besides the final settings, this serves ParseCommandLine as a scratch holder of which just the
// columns are filled. The defaults are repeated in kHelp.
struct Options {
    int trigger = 1;
    long repeat = 1;
    ULONG wait_ms = 60000;
    std::vector<feed::Column> columns;
};

// Prints to stderr and hands the code back, so a caller can report and leave in a single return
// statement.
int Fail(ExitCode code, const std::string& message)
{
    std::cerr << "quendal-feed: " << message << "\n";
    return code;
}

// Accepts the text if strtol consumes all of it and the result lies in low..high, both included;
// "12x" fails because parsing stops at the x. *value is left alone on failure.
bool ParseCount(const std::string& text, long low, long high, long* value)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol returns 0 for it with end at the terminator, which
    // would pass as a valid 0 where low is 0.
    if (text.empty() || *end != '\0' || errno == ERANGE || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// Adds all columns of a parse result behind those already there, or none when it carries an error;
// the source is put before the message so the user sees which input was meant.
bool Append(const feed::ParseResult& parsed, const std::string& source, Options* options, std::string* error)
{
    if (!parsed.error.empty()) {
        *error = source + ": " + parsed.error;
        return false;
    }
    options->columns.insert(options->columns.end(), parsed.columns.begin(), parsed.columns.end());
    return true;
}

// No table that a block can take is longer: each of its numbers is written with at most 32
// characters and one separator.
constexpr std::int64_t kMostTableBytes = static_cast<std::int64_t>(feed::kMaxValues) * 33;

bool ReadTable(const std::string& path, Options* options, std::string* error)
{
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    // The size limit goes into the opening call, so an oversized table is refused before a buffer
    // of its size is allocated. The unique_ptr closes the stream on each return below.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularStream(path, kMostTableBytes, refusal, size),
                                                               std::fclose);
    if (!file) {
        *error = refusal == FileRefusal::NotAFile   ? "'" + path + "' is no regular file (a device, FIFO or folder)"
                 : refusal == FileRefusal::TooLarge ? "'" + path + "' is larger than any table a block can take"
                                                    : "cannot open '" + path + "'";
        return false;
    }
    // The buffer takes the size found on opening and is then cut to what fread delivered, so a
    // file that shrank in between leaves no zero bytes at the end for ParseTable to trip over.
    std::string text(static_cast<std::size_t>(size), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get()) != 0) {
        *error = "cannot read '" + path + "'";
        return false;
    }
    return Append(feed::ParseTable(text), path, options, error);
}

// 0 to go on, -1 after --help, else an exit code.
int ParseCommandLine(int argc, char** argv, Options* options)
{
    // Columns from arguments are gathered apart from table columns, so that the tables come first
    // wherever -f stands. With "1,2 -f t.txt" and a table of two columns, the list 1,2 ends up as
    // the third column.
    std::vector<feed::Column> argument_columns;
    std::string error;
    Options table_part;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Fetches the option's value and moves i onto it, so the loop does not read the value as
        // an argument of its own. It fails when the option is the last argument.
        const auto value = [&](std::string* out) {
            if (i + 1 >= argc)
                return false;
            *out = argv[++i];
            return true;
        };
        std::string text;
        long number = 0;
        if (argument == "-h" || argument == "--help") {
            std::cout << kHelp;
            return -1;
        } else if (argument == "-f" || argument == "--file") {
            if (!value(&text))
                return Fail(kBadInput, argument + " needs a file name");
            if (!ReadTable(text, &table_part, &error))
                return Fail(kBadInput, error);
        } else if (argument == "-t" || argument == "--trigger") {
            if (!value(&text) || !ParseCount(text, 1, 9, &number))
                return Fail(kBadInput, argument + " needs a number from 1 to 9");
            options->trigger = static_cast<int>(number);
        } else if (argument == "-k" || argument == "--repeat") {
            if (!value(&text) || !ParseCount(text, 0, 1000000, &number))
                return Fail(kBadInput, argument + " needs a count from 0 to 1000000");
            options->repeat = number;
        } else if (argument == "-w" || argument == "--wait") {
            if (!value(&text) || !ParseCount(text, 0, 86400000, &number))
                return Fail(kBadInput, argument + " needs milliseconds from 0 to 86400000");
            options->wait_ms = static_cast<ULONG>(number);
        } else if (argument.size() > 1 && argument[0] == '-' &&
                   !std::isdigit(static_cast<unsigned char>(argument[1])) && argument[1] != '.') {
            // A minus followed by a digit or a point starts a column of negative numbers, so
            // "-5,3" and "-.5" go to the branch below instead of ending here.
            return Fail(kBadInput, "unknown option '" + argument + "' (see --help)");
        } else {
            Options column_part;
            if (!Append(feed::ParseColumnArgument(argument), "column '" + argument + "'", &column_part, &error))
                return Fail(kBadInput, error);
            argument_columns.insert(argument_columns.end(), column_part.columns.begin(), column_part.columns.end());
        }
    }
    options->columns = std::move(table_part.columns);
    options->columns.insert(options->columns.end(), argument_columns.begin(), argument_columns.end());
    // An empty column still counts as a column, so the argument "" passes this test.
    if (options->columns.empty())
        return Fail(kBadInput, "no columns given (see --help)");
    return 0;
}

// Waits for the monitor's post in slices, so an interrupt is noticed.
APIRET WaitForAcknowledgement(HEV trigger, ULONG wait_ms)
{
    ULONG waited = 0;
    for (;;) {
        // waited does not pass wait_ms, so the unsigned subtraction cannot wrap. A wait of 250 ms
        // is made of slices of 100, 100 and 50; a wait of 0 looks at the semaphore once and then
        // times out.
        const ULONG slice = std::min(kWaitSlice, wait_ms - waited);
        const APIRET result = DosWaitEventSem(trigger, slice);
        // Success and real errors both leave here. As this comes before the look at the flag, an
        // acknowledgement that arrives in the same slice as an interrupt still counts.
        if (result != ERROR_TIMEOUT)
            return result;
        waited += slice;
        if (interrupted)
            return ERROR_INTERRUPT;
        if (waited >= wait_ms)
            return ERROR_TIMEOUT;
    }
}

int Publish(const Options& options, unsigned char* block, HEV trigger, const std::string& trigger_name)
{
    // May be dereferenced without a test because main has already refused columns for which
    // BlockSize gives no value.
    const auto size = feed::BlockSize(options.columns);
    std::cout << "quendal-feed: " << options.columns.size() << " column(s), " << *size << " bytes in " << kBlockName
              << "; trigger " << trigger_name << std::endl;
    // Without announcements the semaphore stays posted and the block is simply held. An interrupt
    // is the normal end of this mode, hence kDone and not kInterrupted.
    if (options.repeat == 0) {
        feed::WriteBlock(options.columns, block);
        while (!interrupted)
            DosSleep(kWaitSlice);
        return kDone;
    }
    for (long round = 1; round <= options.repeat; ++round) {
        // The block must be complete before the reset below, since the reset is the announcement;
        // in the other order the monitor could read half-written values.
        feed::WriteBlock(options.columns, block);
        ULONG count = 0;
        // Reset already: the monitor has not acknowledged the last round, which was waited for.
        if (const APIRET reset = DosResetEventSem(trigger, &count); reset != NO_ERROR && reset != ERROR_ALREADY_RESET)
            return Fail(kNoObjects, "announcing the data failed, error " + std::to_string(reset));
        std::cout << "quendal-feed: data announced (" << round << " of " << options.repeat << ")" << std::endl;
        const APIRET result = WaitForAcknowledgement(trigger, options.wait_ms);
        if (result == ERROR_INTERRUPT)
            return Fail(kInterrupted, "interrupted");
        if (result == ERROR_TIMEOUT)
            return Fail(kNoAcknowledgement, "no acknowledgement within " + std::to_string(options.wait_ms) + " ms");
        if (result != NO_ERROR)
            return Fail(kNoAcknowledgement, "waiting for the acknowledgement failed, error " + std::to_string(result));
        std::cout << "quendal-feed: acknowledged (" << round << " of " << options.repeat << ")" << std::endl;
    }
    return kDone;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const int parsed = ParseCommandLine(argc, argv, &options);
    // The -1 that stands for --help becomes exit status 0; positive values are exit codes already
    // reported by Fail.
    if (parsed != 0)
        return parsed < 0 ? kDone : parsed;
    const auto size = feed::BlockSize(options.columns);
    if (!size)
        return Fail(kBadInput, "too many numbers for one block");

    // The handlers are in place before the named objects exist. From here on these signals set the
    // flag instead of ending the process, which would leave the block and the semaphore behind and
    // make the next start fail.
    struct sigaction action { };
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    void* block = nullptr;
    APIRET result = DosAllocSharedMem(&block, kBlockName, *size, PAG_READ | PAG_WRITE | PAG_COMMIT);
    if (result != NO_ERROR)
        return Fail(kNoObjects,
                    std::string("cannot create ") + kBlockName + ", error " + std::to_string(result) +
                        (result == ERROR_ALREADY_EXISTS ? " (it exists already: another producer runs, or one that was "
                                                          "killed left /dev/shm/QUENDAL_SHM behind)"
                                                        : ""));
    const std::string trigger_name = "\\SEM32\\QUENDAL_TRIGGER" + std::to_string(options.trigger);
    HEV trigger = 0;
    // The last argument creates the semaphore posted, meaning that nothing is announced yet; the
    // first reset in Publish changes that.
    result = DosCreateEventSem(trigger_name.c_str(), &trigger, DC_SEM_SHARED, TRUE);
    if (result != NO_ERROR) {
        (void)DosFreeMem(block); // the block made above: freeing it cannot be refused
        return Fail(kNoObjects,
                    "cannot create " + trigger_name + ", error " + std::to_string(result) +
                        (result == ERROR_DUPLICATE_NAME ? " (it exists already: another producer uses this trigger, or "
                                                          "one that was killed left /dev/shm/SEM32.QUENDAL_TRIGGER" +
                                                              std::to_string(options.trigger) + " behind)"
                                                        : ""));
    }
    // The code is kept and not returned at once, so both objects are given back whatever the
    // outcome of the rounds.
    const int code = Publish(options, static_cast<unsigned char*>(block), trigger, trigger_name);
    // Both made above: giving them back cannot be refused.
    (void)DosCloseEventSem(trigger);
    (void)DosFreeMem(block);
    return code;
}
