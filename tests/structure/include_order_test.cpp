/*
 * Runs the include check on the real source tree and on small planted trees. The run on the real
 * tree fails as soon as an include line breaks the layering, and Describe() lists the places. The
 * planted cases show that the check itself notices what it should and leaves the rest alone. Each
 * of them gets a temporary folder with a single file, so the number of findings is 1 or 0.
 */
#include "include_order.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>

#include "tests/common/temporary_folder.h"

namespace {

// Makes the folders first, as an ofstream creates only the file. The stream is a temporary and
// closes at the end of its statement, so the file is complete when the check reads it.
void Plant(const std::filesystem::path& root, const std::string& file, const std::string& include)
{
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "// planted\n#include \"" << include << "\"\n";
}

struct PlantedCase {
    const char* file;
    const char* include;
    bool refused;
};

// Each case alone in a tree of its own: the one include is refused or passes.
void ExpectPlantedCases(std::initializer_list<PlantedCase> cases)
{
    for (const PlantedCase& c : cases) {
        TemporaryFolder tree;
        Plant(tree.path(), c.file, c.include);
        EXPECT_EQ(FindIncludeViolations(tree.path()).size(), c.refused ? 1U : 0U) << c.file << " -> " << c.include;
    }
}

// Gives one line per finding, in the form file:line included (reason).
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
    // QUENDAL_SOURCE_DIR is a macro that the build has to define as the tree's root.
    const auto found = FindIncludeViolations(QUENDAL_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Describe(found);
}

TEST(IncludeOrder, PlantedIncludesAreFound)
{
    // Besides the plain order this covers the special rules: platform/pm lies below the engine and
    // grelan yet is refused to both, while grelan/window_server may use it. The toravin file
    // belongs to no layer, so its include is not checked.
    ExpectPlantedCases({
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
    });
}

TEST(IncludeOrder, TheUserInterfaceRoomsIncludeOnlyDownwards)
{
    // A subfolder without a layer of its own counts to its parent: dialogs/monitor and
    // dialogs/small are in quendal/ui/dialogs, below dialogs/control, and notebooks/contour is in
    // quendal/ui/notebooks.
    ExpectPlantedCases({
        {"quendal/ui/resources/contour_page_templates.cpp", "quendal/ui/notebooks/contour/contour_pages.h", true},
        {"quendal/ui/common/page_controls.cpp", "quendal/ui/notebooks/page_kit.h", true},
        {"quendal/ui/common/file_dialog.cpp", "quendal/ui/dialogs/small/small_dialogs.h", true},
        {"quendal/ui/notebooks/graphs/general_page.cpp", "quendal/ui/dialogs/control/control_dialog.h", true},
        {"quendal/ui/notebooks/notebook.cpp", "quendal/ui/app/batch_run.h", true},
        {"quendal/ui/dialogs/monitor/monitor_run.cpp", "quendal/ui/dialogs/control/control_dialog.h", true},
        {"quendal/ui/dialogs/small/centre_window.cpp", "quendal/ui/app/menu_window.h", true},
        {"quendal/ui/dialogs/control/save_commands.cpp", "quendal/ui/app/working_files.h", true},
        {"quendal/ui/app/screen_run.cpp", "quendal/ui/presenter/presenter_entry.h", true},
        {"quendal/ui/notebooks/contour/contour_files_page.cpp", "quendal/ui/resources/contour_texts.h", false},
        {"quendal/ui/notebooks/coordinate/legend_page.cpp", "quendal/ui/common/page_controls.h", false},
        {"quendal/ui/dialogs/modeless/modeless_dialog.cpp", "quendal/ui/common/page_controls.h", false},
        {"quendal/ui/dialogs/control/notebook_commands.cpp", "quendal/ui/notebooks/layouts/page_table.h", false},
        {"quendal/ui/app/menu_window.cpp", "quendal/ui/dialogs/control/control_dialog.h", false},
        {"quendal/ui/presenter/presenter_entry.cpp", "quendal/ui/app/presenter_module.h", false},
    });
}
