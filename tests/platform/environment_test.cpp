// Environment, path search and the current folder.
#include "platform/os2/environment.h"

#include <fstream>

#include "tests/platform/test_support.h"

namespace {

// The stream is a temporary, so the file is written and closed before the function returns.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

} // namespace

TEST(Environment, ScanEnvFindsSetVariablesOnly)
{
    setenv("QUENDAL_TEST_VARIABLE", "a;b", 1);
    PCSZ value = nullptr;
    ASSERT_EQ(DosScanEnv("QUENDAL_TEST_VARIABLE", &value), NO_ERROR);
    EXPECT_STREQ(value, "a;b");
    unsetenv("QUENDAL_TEST_VARIABLE");
    EXPECT_EQ(DosScanEnv("QUENDAL_TEST_VARIABLE", &value), ERROR_ENVVAR_NOT_FOUND);
}

TEST(Environment, SearchPathAlongListsAndVariables)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "first");
    std::filesystem::create_directory(folder / "second");
    std::filesystem::create_directory(folder / "second/plxtnd5.fnt"); // a folder is not a file
    Touch(folder / "second/quendal.ini");
    Touch(folder / "first/plxtnd5.fnt");
    // Both separators occur: a semicolon between the folders and a colon at the end, which leaves
    // an empty last entry that must do no harm.
    const std::string list = (folder / "first") + ";" + (folder / "second") + ":";
    setenv("QUENDAL_TEST_PATH", list.c_str(), 1);

    // With SEARCH_ENVIRONMENT the path field names a variable that holds the list; without it, the
    // field is the list itself. The last case has an empty list and finds the file by its full
    // path.
    struct Case {
        ULONG flags;
        std::string path;
        std::string file;
        APIRET result;
        std::string found;
    } cases[] = {
        {SEARCH_IGNORENETERRS, list, "quendal.ini", NO_ERROR, folder / "second/quendal.ini"},
        {SEARCH_ENVIRONMENT | SEARCH_IGNORENETERRS, "QUENDAL_TEST_PATH", "plxtnd5.fnt", NO_ERROR,
         folder / "first/plxtnd5.fnt"},
        {SEARCH_ENVIRONMENT, "QUENDAL_TEST_PATH", "missing.ini", ERROR_FILE_NOT_FOUND, ""},
        {SEARCH_ENVIRONMENT, "QUENDAL_TEST_UNSET", "quendal.ini", ERROR_ENVVAR_NOT_FOUND, ""},
        {SEARCH_PATH, folder / "second", "plxtnd5.fnt", ERROR_FILE_NOT_FOUND, ""},
        {SEARCH_PATH, "", folder / "first/plxtnd5.fnt", NO_ERROR, folder / "first/plxtnd5.fnt"},
    };
    for (const auto& c : cases) {
        std::string found;
        EXPECT_EQ(SearchPath(c.flags, c.path, c.file, &found), c.result) << c.path << " " << c.file;
        // A failed search is checked by its result code only, so the found field of those cases is
        // not compared.
        if (c.result == NO_ERROR) {
            EXPECT_EQ(found, c.found);
        }
    }

    // Eight bytes cannot hold the full path, so the call must report an overflow. The same search
    // succeeds with the larger buffer.
    char small[8];
    EXPECT_EQ(DosSearchPath(0, list.c_str(), "quendal.ini", small, sizeof small), ERROR_BUFFER_OVERFLOW);
    char buffer[510];
    ASSERT_EQ(DosSearchPath(0, list.c_str(), "quendal.ini", buffer, sizeof buffer), NO_ERROR);
    EXPECT_EQ(std::string(buffer), folder / "second/quendal.ini");
    unsetenv("QUENDAL_TEST_PATH");
}

// The current folder belongs to the whole process, so it is saved first and put back at the end
// for the tests that follow.
TEST(Environment, CurrentFolderChangeAndSearchThere)
{
    TemporaryFolder folder;
    std::string before;
    ASSERT_EQ(DosQueryCurrentDir(&before), NO_ERROR);
    ASSERT_EQ(DosSetCurrentDir(folder.path().c_str()), NO_ERROR);
    std::string now;
    EXPECT_EQ(DosQueryCurrentDir(&now), NO_ERROR);
    // The system reports the folder with links resolved, and the temporary folder's path may
    // contain one, so the canonical form is compared.
    EXPECT_EQ(std::filesystem::path(now), std::filesystem::canonical(folder.path()));
    // A relative name, so the file lands in the folder just entered. The search below must find it
    // there without PATH naming that folder.
    Touch("KORDAVE.EXE");
    std::string found;
    EXPECT_EQ(
        SearchPath(SEARCH_CUR_DIRECTORY | SEARCH_ENVIRONMENT | SEARCH_IGNORENETERRS, "PATH", "KORDAVE.EXE", &found),
        NO_ERROR);
    EXPECT_EQ(found, now + "/KORDAVE.EXE");
    EXPECT_EQ(DosSetCurrentDir((folder / "missing").c_str()), ERROR_PATH_NOT_FOUND);
    ASSERT_EQ(DosSetCurrentDir(before.c_str()), NO_ERROR);
}

TEST(Environment, ProcessAndSystemInformation)
{
    EXPECT_EQ(DosQueryProcessId(), static_cast<PID>(getpid()));
    ULONG version[2] = {};
    ASSERT_EQ(DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, version, sizeof version), NO_ERROR);
    // The query fills one value for each index from major to minor, so the minor version is the
    // second.
    EXPECT_GE(version[1], 40u);
    // Four bytes are too few for the two values asked for.
    EXPECT_EQ(DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, version, 4), ERROR_BUFFER_OVERFLOW);
}
