// The notebook control on screen. Its pages form sections: a page with a major tab starts one,
// the pages after it up to the next major tab belong to it, and those with a minor tab show in a
// second row of tabs under (tabbed style) or beside the section. The current page's status text
// stands in a line under the page, with buttons to turn to the previous and next page.
//
// Two presentations, chosen by the control's style: the tabbed-dialog style (BKS_TABBEDDIALOG)
// has the major tabs in a row on top and the minor tabs in a row below them; the classic style
// has the major tabs down the right side, one per line, and the minor tabs along the bottom.
// Tab rows scroll when they do not fit, so a notebook of a hundred pages stays readable.
#pragma once

#include "platform/pm/model.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace pm {

class NotebookWidget : public QWidget {
public:
    NotebookWidget(HWND hwnd, bool tabbed, QWidget* parent);

    // Shows the control's pages; `widget_of` gives (making it if need be) the widget of a page window.
    void Show(const Window& book, const std::function<QWidget*(HWND)>& widget_of);
    bool Tabbed() const { return tabbed_; }

private:
    struct Section {
        int first = 0;           // index of its first page in the control's pages
        std::vector<int> minors; // indices of the pages shown as minor tabs
    };

    void RebuildTabs(const std::vector<NotebookPage>& pages);
    void ShowCurrent(const std::vector<NotebookPage>& pages, ULONG top_page);
    void Turn(int page_index);

    HWND hwnd_;
    bool tabbed_;
    std::vector<ULONG> page_ids_;
    std::vector<Section> sections_;
    std::vector<int> section_of_page_;
    std::string tab_signature_;
    QTabBar* major_row_ = nullptr;        // tabbed style
    QListWidget* major_column_ = nullptr; // classic style
    QTabBar* minor_row_ = nullptr;
    QScrollArea* page_area_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* blank_ = nullptr; // stands for a page whose window is not loaded yet
    QLabel* status_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    int current_ = -1;
    int updating_ = 0;
};

} // namespace pm
