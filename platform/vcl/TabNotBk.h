#pragma once
// The tabbed notebook: pages by name, one shown at a time, chosen by its tab.
//
// Each page is a TTabPage, a windowed control that holds the controls shown on it. The
// notebook owns its pages. In a form file they are blocks without a name inside the
// notebook's block, each with the page's caption and the controls put on it:
//
//   object TabbedNotebook1: TTabbedNotebook
//     object TTabPage
//       Caption = 'Configuration'
//       object Button1: TButton ... end
//     end
//   end
//
// The k-th TTabPage block is the notebook's k-th page (made when the notebook has fewer).

#include "platform/vcl/ControlFont.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/FormFileChildren.h"

#include <vector>

class QTabWidget;

namespace vcl {

class TTabbedNotebook;

class TTabPage : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    // The notebook places its pages: what a form file says of their bounds is ignored.
    Q_PROPERTY(int Left READ Left WRITE IgnoreBound STORED false)
    Q_PROPERTY(int Top READ Top WRITE IgnoreBound STORED false)
    Q_PROPERTY(int Width READ Width WRITE IgnoreBound STORED false)
    Q_PROPERTY(int Height READ Height WRITE IgnoreBound STORED false)

public:
    // Made by its notebook (TTabbedNotebook::AddPage), which is its owner.
    Q_INVOKABLE explicit TTabPage(vcl::TComponent* AOwner);
    ~TTabPage() override;

    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    TFont* Font() { return font_.Font(); }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }
    void IgnoreBound(int) {}

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    friend class TTabbedNotebook;
    TTabbedNotebook* Notebook() const;

    ShortString caption_;
    ControlFont font_;
};

class TTabbedNotebook : public TWinControl, public FormFileChildren {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("default:Align", "alNone")
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(std::vector<vcl::ShortString> Pages READ Pages WRITE SetPages STORED false)
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex)
    Q_CLASSINFO("default:PageIndex", "0")
    Q_PROPERTY(vcl::ShortString ActivePage READ ActivePage WRITE SetActivePage STORED false)
    Q_PROPERTY(vcl::TFont* TabFont READ TabFont)

public:
    Q_INVOKABLE explicit TTabbedNotebook(vcl::TComponent* AOwner);
    ~TTabbedNotebook() override;

    // alClient fills the parent; alTop, alBottom, alLeft and alRight keep to that edge
    // across the parent's width or height. The notebook follows when the parent is resized.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TFont* Font() { return font_.Font(); }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }
    // The font of the tabs, apart from the pages' Font.
    TFont* TabFont() { return &tabFont_; }

    // The pages' captions, in order. Setting them renames the pages there are, adds pages
    // for more captions and frees the pages beyond the last caption.
    std::vector<ShortString> Pages() const;
    void SetPages(const std::vector<ShortString>& captions);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabPage* Page(int index) const; // null out of range
    // The page of that caption (any case), or null.
    TTabPage* FindPage(const ShortString& caption) const;
    TTabPage* AddPage(const ShortString& caption);

    // The page shown, -1 while there is none; the first page added is shown. An index or
    // caption that names no page changes nothing (while a form file is read, the index is
    // taken once the pages are read).
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    ShortString ActivePage() const;
    void SetActivePage(const ShortString& caption);

    void Loaded() override;

    TComponent* ChildForReading(std::string_view className, int index) override;
    std::vector<TComponent*> ChildrenForWriting() const override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TTabPage;
    QTabWidget* Tabs() const;
    // The tab's own widget in which the page's widget fills the tab.
    QWidget* HolderOf(TTabPage& page);
    void PageCaptionChanged(TTabPage& page);
    void ForgetPage(TTabPage& page);
    void FitPages();
    void Realign();
    void Realign(int roomWidth, int roomHeight);
    void ShowPage();

    TAlign align_ = alNone;
    ControlFont font_;
    TFont tabFont_;
    std::vector<TTabPage*> pages_;
    int pageIndex_ = -1;
    QPointer<QWidget> watchedParent_; // resized, it realigns the notebook
};

} // namespace vcl
