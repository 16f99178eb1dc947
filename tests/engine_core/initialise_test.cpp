// The start-up: the settings folder rule, reading the settings file, the temporary names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/os2/environment.h"
#include "quendal/engine/run/initialise.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/engine/support/startup_messages.h"
#include "tests/common/file_permissions.h"
#include "tests/common/temporary_folder.h"
#include "tests/engine_core/kept_current_folder.h"

namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // A null value removes the variable for the life of the object, which is how a test runs
    // without PLPLOT_LIB at all.
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string before the change, because the pointer from getenv
        // may no longer be valid after setenv or unsetenv. had_ tells a variable that was set to
        // an empty text from one that did not exist.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // A variable that did not exist before is removed again, not set to an empty text, since
        // getenv tells the two apart.
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// Pads to at least four digits, so process 57 gives "0057" and 12345 stays whole. The tests put it
// into the temporary file names they expect, so it must follow the same format as the start-up.
std::string Pid()
{
    char text[32];
    std::snprintf(text, sizeof text, "%04ld", static_cast<long>(DosQueryProcessId()));
    return text;
}

// The order of the members matters: they are destroyed in reverse, so kept leaves the folder the
// start-up entered before folder's own destructor runs.
struct InitialiseTest : ::testing::Test {
    TemporaryFolder folder;
    const KeptCurrentFolder kept; // the start-up enters the parameter file's folder
    PlotControl pc;
    std::vector<std::string> infos;

    std::int16_t Start(std::vector<std::string> words) { return Start(pc, std::move(words)); }
    // Builds an argument list as main would get it and runs the start-up on it. The words are
    // taken by value because argv needs characters that may be written to, and they live until the
    // call returns.
    std::int16_t Start(PlotControl& control, std::vector<std::string> words)
    {
        // The program's name has to go in before the pointers are gathered, since inserting moves
        // the strings.
        words.insert(words.begin(), "quendal");
        std::vector<char*> pointers;
        for (std::string& word : words)
            pointers.push_back(word.data());
        // As for main, a null pointer follows the last argument. argc is counted from the words
        // and leaves it out, so Start({}) passes an argc of 1.
        pointers.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        char** argv = pointers.data();
        // The messages are added to the fixture's list, which a further Start does not clear.
        return QUENDAL_INITIALISE(&argc, &argv, &control, [this](const char* text) { infos.push_back(text); });
    }
};

// PLPLOT_LIB holds two folders split by a colon. The first one is never created, so the search has
// to go on to the second, where the font and the settings file are.
TEST_F(InitialiseTest, SettingsInAPlplotLibFolderThatHoldsTheFont)
{
    const std::string lib = folder / "lib";
    folder.Write(lib + "/plxtnd5.fnt", "font");
    // Six history lines, four folders, four program calls and the flags. "0 1 0 1 1" is chosen to
    // differ from the defaults 1 0 1 0 0 in each place, so the flags checked below must have come
    // from the file.
    folder.Write(lib + "/quendal.ini", "/d/x.bpr\n<leer>\n<leer>\n<leer>\n<leer>\n<leer>\n-\n-\n-\n-\n"
                                       "viewer --opt\n-\n-\n-\n0 1 0 1 1\n");
    ScopedEnvironment plplot("PLPLOT_LIB", (folder / "empty:" + lib).c_str());
    // With no words on the command line the start-up asks for the usage text instead of a plot.
    EXPECT_EQ(Start({}), kCommandShowUsage);
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(std::string(pc.SETTINGS_FILE), lib + "/quendal.ini");
    EXPECT_EQ(std::string(pc.TEMP_PS_FILE), lib + "/out" + Pid() + ".ps");
    EXPECT_STREQ(pc.HISTORY[0], "/d/x.bpr");
    EXPECT_STREQ(pc.HISTORY_SPARE, "<leer>");
    EXPECT_STREQ(pc.PROGRAM_CALLS[0], "viewer --opt");
    EXPECT_EQ(pc.MESSAGE_LOG->ShowInfos(), 0);
    EXPECT_EQ(pc.TABBED_NOTEBOOKS, 1);
    EXPECT_EQ(pc.LAYOUT_MODE, 0);
    EXPECT_EQ(pc.MESSAGE_LOG->AutoClose(), 1);
}

TEST_F(InitialiseTest, WithoutAFontFolderTheSettingsGoToTheConfigFolder)
{
    ScopedEnvironment plplot("PLPLOT_LIB", nullptr);
    ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "config").c_str());
    // With PLPLOT_LIB unset the font can be found only where PLplot is installed, so a machine
    // without it skips the test.
    if (FindFontFile(nullptr).empty())
        GTEST_SKIP() << "PLplot's font files are not installed";
    folder.Write(folder / "x.bpr", "");
    EXPECT_EQ(Start({folder / "x.bpr"}), kCommandLoadAndDraw);
    EXPECT_EQ(std::string(pc.SETTINGS_FILE), folder / "config/quendal/quendal.ini");
    EXPECT_EQ(std::string(pc.TEMP_PS_FILE), folder / "config/quendal/out" + Pid() + ".ps");
    // The configuration folder is new and holds no settings file, and this must give one message,
    // not a failed start.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], startup_messages::kNoSettingsFile.view());
    EXPECT_EQ(std::string(pc.HISTORY[0]), folder / "x.bpr");
}

TEST_F(InitialiseTest, AFolderOfPlplotLibThatCannotBeWrittenIsPassedOver)
{
    const std::string lib = folder / "lib";
    folder.Write(lib + "/plxtnd5.fnt", "font");
    // 0500 lets the owner list and enter the folder but create nothing in it, so the font is still
    // there to be found while the settings cannot be written.
    chmod(lib.c_str(), 0500);
    ScopedEnvironment plplot("PLPLOT_LIB", lib.c_str());
    ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "config").c_str());
    std::string settingsFolder;
    const std::string refused =
        file_permissions::RunBoundByPermissions([&] { settingsFolder = FindSettingsFolder(lib.c_str()); });
    // The mode is put back before the skip below can leave the test, so that the temporary folder
    // can be cleared. A user such as root passes over mode bits, and then the test would prove
    // nothing.
    chmod(lib.c_str(), 0700);
    if (!refused.empty())
        GTEST_SKIP() << "the search cannot be held to the file permissions here: " << refused;
    EXPECT_EQ(settingsFolder, folder / "config/quendal");
}

// A settings file in a folder that may only be read is read all the same, and the start-up says
// once that changes will not be kept, never that the file is missing.
TEST_F(InitialiseTest, ASettingsFileThatMayOnlyBeReadIsReadAndSaidSo)
{
    struct Case {
        const char* what;
        const char* settingsFolder; // where quendal.ini is, a folder that may only be read
    };
    const Case cases[] = {
        {"the configuration folder", "config/quendal"},
        {"the font folder of PLPLOT_LIB", "lib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case keeps the settings file of one case out of the search
        // of the next.
        TemporaryFolder files;
        const std::string lib = files / "lib";
        files.Write(lib + "/plxtnd5.fnt", "font");
        const std::string settings = files.Write(std::string(c.settingsFolder) + "/quendal.ini",
                                                 "/d/x.bpr\n<leer>\n<leer>\n<leer>\n<leer>\n<leer>\n-\n-\n-\n-\n"
                                                 "viewer --opt\n-\n-\n-\n1 1 0 1 1\n");
        ScopedEnvironment plplot("PLPLOT_LIB", lib.c_str());
        ScopedEnvironment config("XDG_CONFIG_HOME", (files / "config").c_str());
        const std::string readOnly = files / c.settingsFolder;
        // The font folder is closed to writing in both cases. In the first case it could otherwise
        // be taken for the settings before the configuration folder is looked at.
        chmod(lib.c_str(), 0500);
        chmod(readOnly.c_str(), 0500);
        PlotControl control;
        // The fixture's list outlives a pass of the loop, and the check below expects exactly one
        // message per case.
        infos.clear();
        std::int16_t command = 0;
        const std::string refused = file_permissions::RunBoundByPermissions([&] { command = Start(control, {}); });
        // Both modes are restored before a skip or a check, as the folder is removed at the end of
        // the pass.
        chmod(readOnly.c_str(), 0700);
        chmod(lib.c_str(), 0700);
        if (!refused.empty())
            GTEST_SKIP() << "the start-up cannot be held to the file permissions here: " << refused;
        EXPECT_EQ(command, kCommandShowUsage);
        EXPECT_EQ(std::string(control.SETTINGS_FILE), settings);
        EXPECT_STREQ(control.HISTORY[0], "/d/x.bpr");
        EXPECT_STREQ(control.PROGRAM_CALLS[0], "viewer --opt");
        EXPECT_EQ(control.TABBED_NOTEBOOKS, 1);
        char expected[1024];
        // The message is a format with a place for the file's path, so the expected text is built
        // the same way.
        std::snprintf(expected, sizeof expected, startup_messages::kSettingsReadOnly.c_str(), settings.c_str());
        EXPECT_EQ(infos, std::vector<std::string>{expected});
        EXPECT_TRUE(control.SETTINGS_UNWRITABLE);
        // The temporary file cannot go there either.
        EXPECT_EQ(std::string(control.TEMP_PS_FILE), "out" + Pid() + ".ps");
    }
}

} // namespace
