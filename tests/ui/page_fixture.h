// The notebooks with the program's own pages, as the control dialog lays them out, for the page
// tests: notebook 0 with the coordinate-system pages of a 2-D or 3-D plot, notebook 2 with text
// and vector pairs. Tests act on the pages as a user does and state where the values arrive.
#pragma once

#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/ui/ui_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace page_test {

// The layouts of notebook 0.
enum class Layout { Graphs, Contour };

template <typename Base>
class PagesOn : public Base {
protected:
    void SetUp() override;
    void TearDown() override;

    // Notebook 0 with the pages of the layout, shown at `page` (1-based); its page loaded.
    void OpenCoordinates(Layout layout, int page = 1);
    // Notebook 2 with `pairs` text and vector pairs, shown at `page`.
    void OpenAnnotations(int pairs = 1, int page = 1);
    // Turns the shown notebook to `page` (1-based) as the user does, and waits for it.
    void TurnTo(int notebook, int page);

    HWND Page(int notebook, int page) { return this->book(notebook).PageWindow(page - 1); }
    HWND Item(HWND page, ULONG id) { return WinWindowFromID(page, id); }
    void Type(HWND page, ULONG id, const std::string& cp850) { pm::TypeText(Item(page, id), cp850); }
    void Press(HWND page, ULONG id) { pm::Click(Item(page, id)); }
    std::string Text(HWND page, ULONG id) { return WinQueryWindowString(Item(page, id)); }
    bool Checked(HWND page, ULONG id) { return WinSendDlgItemMsg(page, id, BM_QUERYCHECK, 0, 0) != 0; }
    bool Enabled(HWND page, ULONG id) { return WinIsWindowEnabled(Item(page, id)) != 0; }
    LONG Spin(HWND page, ULONG id);
    // Runs the messages until the condition holds.
    bool Until(const std::function<bool()>& done) { return ui_test::Pump(done); }
    // Sends the page its refresh, as the control dialog does when the page is turned to.
    void Refresh(HWND page) { WinSendMsg(page, ids::kMsgRefreshPage, 0, 0); }
    // Sends the page the Apply the control dialog or another notebook sends (10 or 11).
    void ApplyFrom(HWND page, int notebook, MPARAM source);

    // Saves the plot as the Save command does and returns the file's bytes.
    std::string Saved();

private:
    void OpenWith(int notebook, const std::vector<NoteBookPage>& pages, LONG cx, LONG cy, int page);
    std::string folder_;
};

// Reading the file at the offsets the record tables give (little-endian).
float FloatAt(const std::string& bytes, std::size_t offset);
std::int32_t Int32At(const std::string& bytes, std::size_t offset);
std::int16_t Int16At(const std::string& bytes, std::size_t offset);
std::string TextAt(const std::string& bytes, std::size_t offset, std::size_t size);

// Where the records start in a saved file.
using record_offsets::kCoordinateSystemAt, record_offsets::kFirstGraphAt, record_offsets::kZLegendAt;
inline constexpr std::size_t kGraphSize = record_offsets::kGraphBytes;

using PagesTest = PagesOn<ui_test::UiTest>;

} // namespace page_test
