#include "include_order.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/common/temporary_folder.h"

namespace {

void Plant(const std::filesystem::path& root, const std::string& file, const std::string& include)
{
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "// planted\n#include \"" << include << "\"\n";
}

std::string Describe(const std::vector<IncludeViolation>& found)
{
    std::string text;
    for (const auto& v : found)
        text += v.file + ":" + std::to_string(v.line) + " " + v.included + " (" + v.reason + ")\n";
    return text;
}

} // namespace

TEST(IncludeOrder, TheTreeKeepsItsLayers)
{
    const auto found = FindIncludeViolations(QUENDAL_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Describe(found);
}

TEST(IncludeOrder, PlantedIncludesAreFound)
{
    struct Case {
        const char* file;
        const char* include;
        bool refused;
    };
    const Case cases[] = {
        {"quendal/engine/model/graph.h", "quendal/engine/run/drawing_thread.h", true},
        {"quendal/engine/support/log.cpp", "quendal/engine/model/plot_control.h", true},
        {"quendal/engine/drawing/page.cpp", "grelan/pmwin.h", true},
        {"quendal/engine/run/thread.cpp", "platform/pm/pm.h", true},
        {"platform/pm/window.cpp", "platform/pm/qt/qt_presenter.h", true},
        {"platform/os2/threads.cpp", "grelan/grelan.h", true},
        {"grelan/ps_device.cpp", "platform/pm/pm.h", true},
        {"quendal/engine/run/thread.cpp", "quendal/engine/support/log.h", false},
        {"quendal/engine/drawing/page.cpp", "grelan/grelan.h", false},
        {"quendal/ui/app/main.cpp", "quendal/engine/run/initialise.h", false},
        {"grelan/window_server/server.cpp", "platform/pm/pm.h", false},
        {"toravin/main.cpp", "quendal/ui/app/menu_window.h", false},
    };
    for (const Case& c : cases) {
        TemporaryFolder tree;
        Plant(tree.path(), c.file, c.include);
        EXPECT_EQ(FindIncludeViolations(tree.path()).size(), c.refused ? 1U : 0U) << c.file << " -> " << c.include;
    }
}
