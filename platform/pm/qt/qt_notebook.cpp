// The notebook control on screen: sections of major tabs, their minor tabs, the page, the status
// line with page buttons. User turns go back to the model as posted page turns.
#include "platform/pm/qt/qt_notebook.h"

#include "platform/pm/qt/qt_text.h"
#include "platform/pm/testing.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace pm {

namespace {

// Strips the tilde that ToQtLabel texts carry, so "~Daten" shows as "Daten". Used for the list
// column's items and for the minor tab that repeats its section's major text.
QString WithoutMnemonic(const std::string& cp850_text)
{
    QString text = ToQt(cp850_text);
    text.remove(QLatin1Char('~'));
    return text;
}

// With no eliding and no expanding, each tab stays as wide as its text; the scroll buttons reach
// those that do not fit.
QTabBar* MakeTabRow(QWidget* parent, QTabBar::Shape shape)
{
    auto* row = new QTabBar(parent);
    row->setShape(shape);
    row->setUsesScrollButtons(true);
    row->setExpanding(false);
    row->setElideMode(Qt::ElideNone);
    row->setDrawBase(true);
    row->setFocusPolicy(Qt::StrongFocus);
    return row;
}

QToolButton* MakePageButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setAccessibleName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(name));
    return button;
}

// Removes from the end, so the remaining tabs keep their indices. The row can emit currentChanged
// for this, so callers run with updating_ raised.
void ClearTabs(QTabBar* row)
{
    while (row->count() > 0)
        row->removeTab(row->count() - 1);
}

} // namespace

// Exactly one of major_row_ and major_column_ is created; the other stays null, and later methods
// test major_row_ to tell the two styles apart.
NotebookWidget::NotebookWidget(HWND hwnd, bool tabbed, QWidget* parent) : QWidget(parent), hwnd_(hwnd), tabbed_(tabbed)
{
    minor_row_ = MakeTabRow(this, tabbed ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
    // The stack and the blank page need no parent here: addWidget and setWidget below hand them
    // over to the stack and the scroll area.
    pages_ = new QStackedWidget;
    blank_ = new QWidget;
    pages_->addWidget(blank_);
    page_area_ = new QScrollArea;
    page_area_->setWidget(pages_);
    // The stack grows with the viewport but does not shrink below its pages' minimum size, which
    // Show sets; below that size the area scrolls.
    page_area_->setWidgetResizable(true);
    page_area_->setFrameShape(QFrame::StyledPanel);
    page_area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_ = new QLabel(this);
    status_->setAlignment(tabbed ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    back_ = MakePageButton(this, Qt::LeftArrow, "Vorige Seite");
    forward_ = MakePageButton(this, Qt::RightArrow, "Nächste Seite");
    auto* status_row = new QHBoxLayout;
    status_row->setContentsMargins(4, 0, 0, 0);
    status_row->setSpacing(0);
    status_row->addWidget(status_, 1);
    status_row->addWidget(back_);
    status_row->addWidget(forward_);

    if (tabbed) {
        major_row_ = MakeTabRow(this, QTabBar::RoundedNorth);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(major_row_);
        layout->addWidget(minor_row_);
        layout->addWidget(page_area_, 1);
        layout->addLayout(status_row);
        connect(major_row_, &QTabBar::currentChanged, this, [this](int section) {
            // Ignores changes made by Show itself, and the -1 a row reports once its last tab is
            // gone. A major tab leads to its section's first page.
            if (!updating_ && section >= 0 && section < static_cast<int>(sections_.size()))
                Turn(sections_[static_cast<std::size_t>(section)].first);
        });
    } else {
        major_column_ = new QListWidget(this);
        major_column_->setFrameShape(QFrame::StyledPanel);
        major_column_->setSpacing(1);
        major_column_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(page_area_, 0, 0);
        layout->addWidget(major_column_, 0, 1);
        layout->addWidget(minor_row_, 1, 0, Qt::AlignLeft);
        layout->addLayout(status_row, 2, 0, 1, 2);
        layout->setRowStretch(0, 1);
        layout->setColumnStretch(0, 1);
        connect(major_column_, &QListWidget::currentRowChanged, this, [this](int section) {
            if (!updating_ && section >= 0 && section < static_cast<int>(sections_.size()))
                Turn(sections_[static_cast<std::size_t>(section)].first);
        });
    }
    connect(minor_row_, &QTabBar::currentChanged, this, [this](int tab) {
        if (updating_ || tab < 0)
            return;
        // A tab's position is not its page index, so the index travels as tab data. If a section
        // starts at page 3 with page 4 as a minor, tab 1 carries 4.
        Turn(minor_row_->tabData(tab).toInt());
    });
    // No range check is needed here: on page 0 this asks for -1, which Turn drops.
    connect(back_, &QToolButton::clicked, this, [this] { Turn(current_ - 1); });
    connect(forward_, &QToolButton::clicked, this, [this] { Turn(current_ + 1); });
    // The desktop's keys for turning the pages of a tabbed window.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    // This context lets the keys work while a control inside the page has the focus, yet keeps
    // them to this notebook rather than the whole window.
    next->setContext(Qt::WidgetWithChildrenShortcut);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] { Turn(current_ + 1); });
    connect(previous, &QShortcut::activated, this, [this] { Turn(current_ - 1); });
}

// Only sends the request to the model. The shown page and current_ stay as they are until Show
// runs with the new top page. An index outside page_ids_ does nothing.
void NotebookWidget::Turn(int page_index)
{
    if (page_index >= 0 && page_index < static_cast<int>(page_ids_.size()))
        TurnPage(hwnd_, page_ids_[static_cast<std::size_t>(page_index)]);
}

// Groups the pages into sections, then fills the major tabs. With page 0 major, 1 minor, 2 without
// a tab, 3 major and 4 minor, the sections are {0, [1]} and {3, [4]}, and section_of_page_ is 0,
// 0, 0, 1, 1. Page 2 gets no tab but is still reached by the page buttons.
void NotebookWidget::RebuildTabs(const std::vector<NotebookPage>& pages)
{
    sections_.clear();
    section_of_page_.assign(pages.size(), 0);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // The first page opens a section even without a major tab, so back() below has an element
        // and every page has a section.
        if ((pages[k].style & BKA_MAJOR) || sections_.empty())
            sections_.push_back(Section{static_cast<int>(k), {}});
        section_of_page_[k] = static_cast<int>(sections_.size()) - 1;
        // A page that is both major and minor is not listed here, since ShowCurrent puts the
        // section's first page into the row itself.
        if ((pages[k].style & BKA_MINOR) && static_cast<int>(k) != sections_.back().first)
            sections_.back().minors.push_back(static_cast<int>(k));
    }
    if (major_row_) {
        ClearTabs(major_row_);
        for (const Section& section : sections_)
            major_row_->addTab(ToQtLabel(pages[static_cast<std::size_t>(section.first)].tab_text));
        // A tab bar that gets its tabs while it is hidden does not tell its layout, which would
        // then keep it at the height it had without them.
        major_row_->updateGeometry();
    } else {
        major_column_->clear();
        int widest = 0;
        for (const Section& section : sections_) {
            const QString text = WithoutMnemonic(pages[static_cast<std::size_t>(section.first)].tab_text);
            major_column_->addItem(text);
            widest = std::max(widest, major_column_->fontMetrics().horizontalAdvance(text));
        }
        const int scroll_bar = major_column_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The horizontal scroll bar is off, so the column must fit its widest text: 80 for the
        // text and 14 for the scroll bar give 110.
        major_column_->setFixedWidth(widest + 16 + scroll_bar);
    }
    // It also keeps ShowCurrent from looking up an index of the old page list in the new
    // section_of_page_.
    current_ = -1; // the minor row is built again for the current section
}

// Brings tabs, status line and buttons to the top page. If no page has that id, `now` is -1: the
// minor row and status text are emptied and both buttons are disabled.
void NotebookWidget::ShowCurrent(const std::vector<NotebookPage>& pages, ULONG top_page)
{
    const auto top = std::find_if(pages.begin(), pages.end(), [&](const NotebookPage& p) { return p.id == top_page; });
    const int now = top == pages.end() ? -1 : static_cast<int>(top - pages.begin());
    const int section = now < 0 ? -1 : section_of_page_[static_cast<std::size_t>(now)];
    const int old_section = current_ < 0 ? -1 : section_of_page_[static_cast<std::size_t>(current_)];
    // A turn within one section keeps the minor row; it is rebuilt when the section changes or no
    // page was current.
    if (section != old_section || current_ < 0) {
        ClearTabs(minor_row_);
        if (section >= 0 && !sections_[static_cast<std::size_t>(section)].minors.empty()) {
            const Section& s = sections_[static_cast<std::size_t>(section)];
            // The section's own page comes first, under its major tab's text.
            minor_row_->setTabData(
                minor_row_->addTab(WithoutMnemonic(pages[static_cast<std::size_t>(s.first)].tab_text)), s.first);
            for (int minor : s.minors)
                minor_row_->setTabData(minor_row_->addTab(ToQtLabel(pages[static_cast<std::size_t>(minor)].tab_text)),
                                       minor);
        }
        minor_row_->setVisible(minor_row_->count() > 0);
        minor_row_->updateGeometry();
    }
    // Set only after the comparison above, which needs the previous page.
    current_ = now;
    if (major_row_)
        major_row_->setCurrentIndex(section);
    else
        major_column_->setCurrentRow(section);
    for (int tab = 0; tab < minor_row_->count(); ++tab)
        if (minor_row_->tabData(tab).toInt() == now)
            minor_row_->setCurrentIndex(tab);
    status_->setText(now < 0 ? QString() : ToQt(pages[static_cast<std::size_t>(now)].status_text));
    back_->setEnabled(now > 0);
    forward_->setEnabled(now >= 0 && now + 1 < static_cast<int>(pages.size()));
}

// Carries the model's pages into the widgets and can be called again after any change. RebuildTabs
// must run before ShowCurrent, which indexes the sections it builds.
void NotebookWidget::Show(const Window& book, const std::function<QWidget*(HWND)>& widget_of)
{
    // While this is above zero, the tab signals set off below are not taken for user turns and
    // sent back to the model.
    ++updating_;
    const std::vector<NotebookPage>& pages = book.control.pages;
    std::string signature;
    page_ids_.clear();
    for (const NotebookPage& page : pages) {
        page_ids_.push_back(page.id);
        // Covers just what the tabs depend on. A changed status text alone rebuilds no tabs, as
        // ShowCurrent writes it on each call.
        signature += std::to_string(page.id) + ':' + std::to_string(page.style) + ':' + page.tab_text + '\n';
    }
    if (signature != tab_signature_) {
        tab_signature_ = signature;
        RebuildTabs(pages);
    }
    // Stays the choice when the top page has no window or no widget yet.
    QWidget* shown = blank_;
    for (const NotebookPage& page : pages) {
        if (!page.window)
            continue;
        QWidget* widget = widget_of(page.window);
        if (!widget)
            continue;
        // A page widget joins the stack once, and the stack then becomes its parent; later calls
        // only refresh its size.
        if (pages_->indexOf(widget) < 0) {
            widget->setProperty("pmInTab", true);
            pages_->addWidget(widget);
        }
        const QSize size = WithWindow(page.window, QSize{}, [](Window& w) { return QSize(w.cx, w.cy); });
        widget->setMinimumSize(size);
        if (page.id == book.control.top_page)
            shown = widget;
    }
    pages_->setCurrentWidget(shown);
    ShowCurrent(pages, book.control.top_page);
    --updating_;
}

} // namespace pm
