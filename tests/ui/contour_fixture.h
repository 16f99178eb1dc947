// The contour notebook for the page tests: the control block of a loaded contour plot, notebook 1
// with the four contour pages of the page table, turned as the user turns them, and the saved
// parameter file read at the offsets its records stand at.
#pragma once

#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/ui/notebooks/page_templates.h"
#include "quendal/ui/notebooks/layouts/page_table.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/page_templates.h"
#include "tests/common/record_offsets.h"
#include "tests/common/temporary_folder.h"
#include "tests/ui/ui_fixture.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace contour_test {

enum Page : int { kFiles = 0, kData = 1, kSymbols = 2, kColours = 3 };

using record_offsets::kContourAt;
// The contour record's fields.
namespace field = record_offsets::contour;

template <typename Base>
class ContourPages : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        resources::RegisterContourPageTemplates();
        notebook_pages::RegisterTemplates();
        PlotControl& pc = this->pc();
        pc.PLOT_KIND = kPlotContour;
        pc.CONTOUR.SetDefaults();
        pc.Z_LEGEND.SetDefaults();
        pc.CONTOUR.HAS_DATA = 1;
        pc.CONTOUR.RELOAD = 0; // drawn: the data are loaded
        std::strcpy(pc.CONTOUR.record.Z_FILE, "hill.asc");
        std::strcpy(pc.CONTOUR.record.XY_FILE, "hill.asc");
        pc.Z_LEGEND.Z_RANGE[0] = 10.0F;
        pc.Z_LEGEND.Z_RANGE[1] = 20.0F;
        pc.NEW_FILE_FLAG = 0;
        pc.DATA_CHANGED = 0;
        std::strcpy(pc.PARAMETER_FILE, "kontur.3dp");
        const control::PageList pages = control::ContourLayout(pc);
        ASSERT_EQ(this->book(1).AddPages(pages.data(), pages.size()), 1);
        this->DrawingIdle();
    }

    // Opens the notebook at the files page and turns it to `page`, as the user does: the page
    // left stores, the page turned to shows the contour's values.
    void Show(int page)
    {
        if (!this->book(1).IsShown())
            this->Open(1);
        HWND control = WinWindowFromID(this->book(1).Client(), ids::kNotebookControl);
        ULONG id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
        for (int k = 0; k < page; ++k)
            id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, id, MPFROM2SHORT(BKA_NEXT, 0)));
        if (this->pc().NOTEBOOK_PAGE[1] != page)
            pm::TurnPage(control, id);
        ASSERT_TRUE(ui_test::Pump([&] { return this->pc().NOTEBOOK_PAGE[1] == page && Window(page) != 0; }));
        ui_test::PumpFor(std::chrono::milliseconds(20));
    }
    // Shows the page's values again from the contour, as turning to it does.
    void Refresh(int page) { WinSendMsg(Window(page), ids::kMsgRefreshPage, 0, 0); }
    HWND Window(int page) { return this->book(1).PageWindow(page); }
    HWND Item(int page, ULONG id) { return WinWindowFromID(Window(page), id); }
    std::string Text(int page, ULONG id) { return WinQueryWindowString(Item(page, id)); }
    bool Enabled(int page, ULONG id) { return WinIsWindowEnabled(Item(page, id)) != 0; }
    bool Checked(int page, ULONG id) { return WinSendMsg(Item(page, id), BM_QUERYCHECK, 0, 0) != 0; }
    // The user's Apply: what the page asked the drawing thread to do.
    std::int16_t Apply(int page)
    {
        pm::Click(Item(page, ids::kCmdApplyGraphs));
        return this->WaitForRequest();
    }
    // The page's popup menu, opened by a right click on the page.
    HWND Popup(int page, ULONG menu)
    {
        pm::ClickAt(Window(page), 2, 10, 10);
        const HWND popup = ui_test::ShownPopup(Window(page), menu);
        EXPECT_NE(popup, 0u) << "the popup did not show";
        return popup;
    }
    // Runs the page's messages until `done` holds.
    bool Until(const std::function<bool()>& done) { return ui_test::Pump(done); }

    // The parameter file as it is saved now, and its contour record's fields.
    std::string Saved()
    {
        PlotControl& pc = this->pc();
        std::strcpy(pc.DIRECTORY, folder_.path().c_str());
        EXPECT_EQ(QUENDAL_SAVE_PARAMETER_FILE(&pc), 0);
        const std::string path = folder_ / pc.PARAMETER_FILE;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    template <typename T>
    T Field(const std::string& file, std::size_t offset)
    {
        T value{};
        if (file.size() >= kContourAt + offset + sizeof value)
            std::memcpy(&value, file.data() + kContourAt + offset, sizeof value);
        else
            ADD_FAILURE() << "the saved file is too short";
        return value;
    }
    template <typename T>
    T SavedField(std::size_t offset)
    {
        return Field<T>(Saved(), offset);
    }
    std::string SavedText(std::size_t offset)
    {
        const std::string file = Saved();
        return file.size() > kContourAt + offset ? std::string(file.c_str() + kContourAt + offset) : std::string();
    }

    TemporaryFolder folder_;
};

} // namespace contour_test
