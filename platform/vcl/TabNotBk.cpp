/*
 * Keeps a notebook of tabbed pages in step with a QTabWidget. The page list leads: page i belongs
 * to tab i, and each tab has a plain holder widget into which the page's own widget goes. Pages
 * and the chosen index can be set before the widget exists; CreateWidget then builds the tabs from
 * the list. Pages report new captions and their own destruction to the notebook, and resize events
 * caught by the event filter lead to new bounds. While a form file is read, index and alignment
 * wait for Loaded.
 */
#include "platform/vcl/TabNotBk.h"

#include <QByteArray>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>
#include <string>

namespace vcl {

namespace {

QString Text(const ShortString& text) {
    return QString::fromStdString(text.str());
}

} // namespace

TTabPage::TTabPage(TComponent* AOwner)
    : TWinControl(AOwner), font_(*this, [this] {
          if (ExistingWidget())
              UpdateWidget();
      }) {
    ApplyPublishedDefaults();
}

// Deleting a page is enough to remove it: ForgetPage drops its list entry and its tab. The loops
// that delete pages_.back() end only because of this.
TTabPage::~TTabPage() {
    if (TTabbedNotebook* notebook = Notebook())
        notebook->ForgetPage(*this);
}

TTabbedNotebook* TTabPage::Notebook() const {
    return qobject_cast<TTabbedNotebook*>(Parent());
}

void TTabPage::SetCaption(const ShortString& caption) {
    caption_ = caption;
    if (TTabbedNotebook* notebook = Notebook())
        notebook->PageCaptionChanged(*this);
}

QWidget* TTabPage::CreateWidget(QWidget* parentWidget) {
    TTabbedNotebook* notebook = Notebook();
    auto* widget = new QWidget(notebook ? notebook->HolderOf(*this) : parentWidget);
    // In the colour of the form, as the controls on it expect, not in the style's.
    widget->setAutoFillBackground(true);
    return widget;
}

void TTabPage::UpdateWidget() {
    TWinControl::UpdateWidget();
    QWidget& widget = *ExistingWidget();
    QPalette palette;
    font_.ApplyTo(widget, palette);
    widget.setPalette(palette);
}

TTabbedNotebook::TTabbedNotebook(TComponent* AOwner)
    : TWinControl(AOwner), font_(*this, [this] {
          if (ExistingWidget())
              UpdateWidget();
      }) {
    tabFont_.OnChange = [this] {
        if (QTabWidget* tabs = Tabs())
            tabs->tabBar()->setFont(ToQFont(tabFont_));
    };
    ApplyPublishedDefaults();
}

TTabbedNotebook::~TTabbedNotebook() {
    tabFont_.OnChange = nullptr;
    // The pages are owned here: free them while the notebook can still forget them.
    while (!pages_.empty())
        delete pages_.back();
}

void TTabbedNotebook::SetAlign(TAlign align) {
    align_ = align;
    Realign();
}

std::vector<ShortString> TTabbedNotebook::Pages() const {
    std::vector<ShortString> captions;
    for (const TTabPage* page : pages_)
        captions.push_back(page->Caption());
    return captions;
}

// Captions go to the pages by position, so the page objects stay: A, B, C set to X, Y renames A
// and B and deletes C.
void TTabbedNotebook::SetPages(const std::vector<ShortString>& captions) {
    for (std::size_t i = 0; i < std::min(captions.size(), pages_.size()); ++i)
        pages_[i]->SetCaption(captions[i]);
    while (pages_.size() < captions.size())
        AddPage(captions[pages_.size()]);
    while (pages_.size() > captions.size())
        delete pages_.back();
}

TTabPage* TTabbedNotebook::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

TTabPage* TTabbedNotebook::FindPage(const ShortString& caption) const {
    for (TTabPage* page : pages_)
        if (Text(page->Caption()).compare(Text(caption), Qt::CaseInsensitive) == 0)
            return page;
    return nullptr;
}

TTabPage* TTabbedNotebook::AddPage(const ShortString& caption) {
    auto* page = new TTabPage(this);
    page->caption_ = caption;
    // Listed before SetParent, because HolderOf finds a page's tab by its place in the list.
    pages_.push_back(page);
    // The tab comes first: the page's widget goes into it.
    if (QTabWidget* tabs = Tabs()) {
        auto* holder = new QWidget;
        holder->installEventFilter(this);
        tabs->addTab(holder, Text(caption));
    }
    page->SetParent(this);
    if (pageIndex_ < 0) {
        pageIndex_ = 0;
        ShowPage();
    }
    FitPages();
    return page;
}

void TTabbedNotebook::ForgetPage(TTabPage& page) {
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found == pages_.end())
        return;
    const auto index = static_cast<int>(found - pages_.begin());
    pages_.erase(found);
    if (QTabWidget* tabs = Tabs()) {
        // removeTab leaves the holder alive, so it is deleted here along with the widgets inside
        // it.
        QWidget* holder = tabs->widget(index);
        tabs->removeTab(index);
        delete holder;
    }
    // With the third of three pages chosen and deleted, min(2, 1) gives 1. Once no page is left
    // this gives -1, from which AddPage chooses the next page added.
    pageIndex_ = std::min(pageIndex_, PageCount() - 1);
    ShowPage();
}

void TTabbedNotebook::SetPageIndex(int index) {
    // The pages may follow the index in a form file, so it is kept unchecked until Loaded.
    if (InState(csLoading)) {
        pageIndex_ = index;
        return;
    }
    // An index out of range is ignored, not clamped.
    if (index < 0 || index >= PageCount())
        return;
    pageIndex_ = index;
    ShowPage();
}

ShortString TTabbedNotebook::ActivePage() const {
    const TTabPage* page = Page(pageIndex_);
    return page ? page->Caption() : ShortString();
}

void TTabbedNotebook::SetActivePage(const ShortString& caption) {
    // An unknown caption gives a null page, which is not in the list, so the choice stays.
    const auto found = std::find(pages_.begin(), pages_.end(), FindPage(caption));
    if (found != pages_.end())
        SetPageIndex(static_cast<int>(found - pages_.begin()));
}

void TTabbedNotebook::Loaded() {
    TWinControl::Loaded();
    const int wanted = pageIndex_;
    // The first page is the fallback: with three pages, a stored index of 5 is refused by
    // SetPageIndex and leaves 0. That check runs only with csLoading off.
    pageIndex_ = pages_.empty() ? -1 : 0;
    SetPageIndex(wanted);
    ShowPage();
    Realign();
}

TComponent* TTabbedNotebook::ChildForReading(std::string_view className, int index) {
    if (qstricmp(std::string(className).c_str(), "TTabPage") != 0)
        return nullptr;
    // Pages already made by SetPages are reused by position; one is added only when the list is
    // too short.
    return index < PageCount() ? pages_[static_cast<std::size_t>(index)] : AddPage("");
}

std::vector<TComponent*> TTabbedNotebook::ChildrenForWriting() const {
    return {pages_.begin(), pages_.end()};
}

QTabWidget* TTabbedNotebook::Tabs() const {
    return static_cast<QTabWidget*>(ExistingWidget());
}

QWidget* TTabbedNotebook::CreateWidget(QWidget* parentWidget) {
    auto* tabs = new QTabWidget(parentWidget);
    // The tabs are added before currentChanged is connected: Qt makes the first tab current as it
    // is added, and that signal would overwrite pageIndex_ with 0.
    for (const TTabPage* page : pages_) {
        auto* holder = new QWidget;
        holder->installEventFilter(this);
        tabs->addTab(holder, Text(page->Caption()));
    }
    // The user's choice; while a form file is read, the pages' tabs come and go by themselves.
    QObject::connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Qt reports -1 when the last tab is gone; ForgetPage settles the index itself.
        if (index >= 0 && !InState(csLoading))
            pageIndex_ = index;
    });
    return tabs;
}

void TTabbedNotebook::UpdateWidget() {
    TWinControl::UpdateWidget();
    QTabWidget& tabs = *Tabs();
    QPalette palette;
    font_.ApplyTo(tabs, palette);
    tabs.setPalette(palette);
    tabs.tabBar()->setFont(ToQFont(tabFont_));
    // When the widget has been given another parent the filter moves along, so that only the
    // present parent's size drives Realign.
    if (QWidget* parentWidget = tabs.parentWidget(); parentWidget != watchedParent_) {
        if (watchedParent_)
            watchedParent_->removeEventFilter(this);
        watchedParent_ = parentWidget;
        if (parentWidget != nullptr)
            parentWidget->installEventFilter(this);
    }
    ShowPage();
}

QWidget* TTabbedNotebook::HolderOf(TTabPage& page) {
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    QTabWidget* tabs = static_cast<QTabWidget*>(Widget());
    return found == pages_.end() ? tabs : tabs->widget(static_cast<int>(found - pages_.begin()));
}

void TTabbedNotebook::PageCaptionChanged(TTabPage& page) {
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (QTabWidget* tabs = Tabs(); tabs && found != pages_.end())
        tabs->setTabText(static_cast<int>(found - pages_.begin()), Text(page.Caption()));
}

bool TTabbedNotebook::eventFilter(QObject* watched, QEvent* event) {
    // Two kinds of widget are watched: the notebook's parent, whose new size realigns the
    // notebook, and the holders, whose new size refits the pages.
    if (event->type() == QEvent::Resize) {
        // The parent learns its new size only after its filters ran.
        if (watched == watchedParent_) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            Realign(size.width(), size.height());
        } else {
            FitPages();
        }
    }
    return TWinControl::eventFilter(watched, event);
}

// Each page fills its tab.
void TTabbedNotebook::FitPages() {
    QTabWidget* tabs = Tabs();
    if (tabs == nullptr)
        return;
    for (int i = 0; i < PageCount(); ++i) {
        const QWidget* holder = tabs->widget(i);
        pages_[static_cast<std::size_t>(i)]->SetBounds(0, 0, holder->width(), holder->height());
    }
}

void TTabbedNotebook::Realign() {
    const TWinControl* parent = Parent();
    if (parent == nullptr)
        return;
    // A form's room is its client area.
    const QVariant clientWidth = parent->property("ClientWidth");
    // property() gives an invalid QVariant when the parent has no such property; its Width and
    // Height serve then.
    const QVariant clientHeight = parent->property("ClientHeight");
    Realign(clientWidth.isValid() ? clientWidth.toInt() : parent->Width(),
            clientHeight.isValid() ? clientHeight.toInt() : parent->Height());
}

void TTabbedNotebook::Realign(int roomWidth, int roomHeight) {
    if (InState(csLoading))
        return;
    // The side along the edge is stretched to the room and the other kept: alBottom in a room of
    // 400 by 300 with Height 80 gives top 220, width 400, height 80.
    switch (align_) {
    case alTop:
        return SetBounds(0, 0, roomWidth, Height());
    case alBottom:
        return SetBounds(0, roomHeight - Height(), roomWidth, Height());
    case alLeft:
        return SetBounds(0, 0, Width(), roomHeight);
    case alRight:
        return SetBounds(roomWidth - Width(), 0, Width(), roomHeight);
    case alClient:
        return SetBounds(0, 0, roomWidth, roomHeight);
    case alNone:
        return;
    }
}

// Does nothing for -1 or for an index without a tab, as a stored index can be during loading.
void TTabbedNotebook::ShowPage() {
    if (QTabWidget* tabs = Tabs(); tabs && pageIndex_ >= 0 && pageIndex_ < tabs->count())
        tabs->setCurrentIndex(pageIndex_);
}

} // namespace vcl
