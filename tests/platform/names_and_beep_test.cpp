// Object-name mapping and the beep sink.
#include "platform/os2/beep.h"
#include "platform/os2/object_names.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Sets QUENDAL_OBJECT_NAMESPACE for one test and restores it afterwards.
class ObjectNamespace {
public:
    // A null `value` removes the variable for the test, while an empty string sets it to nothing;
    // the two are different inputs.
    explicit ObjectNamespace(const char* value)
    {
        // The old value is copied before the variable changes, since setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv("QUENDAL_OBJECT_NAMESPACE"))
            saved_ = old;
        if (value)
            setenv("QUENDAL_OBJECT_NAMESPACE", value, 1);
        else
            unsetenv("QUENDAL_OBJECT_NAMESPACE");
    }
    ~ObjectNamespace()
    {
        if (saved_)
            setenv("QUENDAL_OBJECT_NAMESPACE", saved_->c_str(), 1);
        else
            unsetenv("QUENDAL_OBJECT_NAMESPACE");
    }

private:
    // Stays empty if the variable was not set, so the destructor removes it again instead of
    // leaving it set to an empty string.
    std::optional<std::string> saved_;
};

} // namespace

TEST(ObjectNames, SystemNamesMapOntoLinuxNames)
{
    // Without this, a namespace set for the whole test run would prefix the names expected below.
    const ObjectNamespace none(nullptr);
    // A null expectation means the name is refused. Semaphores keep SEM32 in their name and memory
    // drops SHAREMEM, so `\SEM32\X` and `\SHAREMEM\X` become `/SEM32.X` and `/X` and do not meet.
    const struct {
        const char* name;
        const char* semaphore;
        const char* memory;
    } cases[] = {
        {"\\SEM32\\INI_FILE", "/SEM32.INI_FILE", nullptr},
        {"\\sem32\\quendal_trigger3", "/SEM32.QUENDAL_TRIGGER3", nullptr},
        {"\\SEM32\\A\\B", "/SEM32.A.B", nullptr},
        {"\\SHAREMEM\\QUENDAL_SHM", nullptr, "/QUENDAL_SHM"},
        {"\\sharemem\\PMWINDRV0123.05", nullptr, "/PMWINDRV0123.05"},
        {"\\SEM32\\", nullptr, nullptr},
        {"\\SEM32\\x/y", nullptr, nullptr},
        {"\\SEM32\\..", nullptr, nullptr},
        {"\\SHAREMEM\\tab\there", nullptr, nullptr},
        {"SHAREMEM\\X", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto semaphore = os2::SemaphoreShmName(c.name);
        const auto memory = os2::SharedMemoryShmName(c.name);
        // A refused name becomes "-", which no mapped name can equal because those start with a
        // slash.
        EXPECT_EQ(semaphore.value_or("-"), c.semaphore ? c.semaphore : "-") << c.name;
        EXPECT_EQ(memory.value_or("-"), c.memory ? c.memory : "-") << c.name;
    }
    EXPECT_FALSE(os2::SemaphoreShmName("\\SEM32\\" + std::string(201, 'A')).has_value());
}

TEST(ObjectNames, NamespaceOfATestRunPrefixesEveryName)
{
    // An unusable namespace is ignored rather than reported: the slash, the dot and the 33
    // characters of the last case all give the plain names.
    const struct {
        const char* space;
        const char* semaphore;
        const char* memory;
    } cases[] = {
        {"Tab12-x_9", "/Tab12-x_9.SEM32.INI_FILE", "/Tab12-x_9.QUENDAL_SHM"},
        {"", "/SEM32.INI_FILE", "/QUENDAL_SHM"},
        {"a/b", "/SEM32.INI_FILE", "/QUENDAL_SHM"},
        {"a.b", "/SEM32.INI_FILE", "/QUENDAL_SHM"},
        {"123456789012345678901234567890123", "/SEM32.INI_FILE", "/QUENDAL_SHM"},
    };
    for (const auto& c : cases) {
        const ObjectNamespace space(c.space);
        EXPECT_EQ(os2::SemaphoreShmName("\\SEM32\\INI_FILE").value_or("-"), c.semaphore) << c.space;
        EXPECT_EQ(os2::SharedMemoryShmName("\\SHAREMEM\\QUENDAL_SHM").value_or("-"), c.memory) << c.space;
    }
}

TEST(Beep, RecorderKeepsFrequencyAndDurationOfValidBeeps)
{
    BeepRecorder recorder;
    EXPECT_EQ(DosBeep(200, 100), NO_ERROR);
    EXPECT_EQ(DosBeep(1000, 50), NO_ERROR);
    EXPECT_EQ(DosBeep(10, 50), ERROR_INVALID_FREQUENCY);
    EXPECT_EQ(DosBeep(40000, 50), ERROR_INVALID_FREQUENCY);
    // The refused 10 and 40000 leave no entry, and the accepted beeps keep their order.
    const std::vector<std::pair<ULONG, ULONG>> expected = {{200, 100}, {1000, 50}};
    EXPECT_EQ(recorder.beeps(), expected);
}
