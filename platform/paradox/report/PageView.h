#pragma once
// One page of a report on the screen, drawn by the renderer that prints it, at a scale.

#include <QWidget>

#include <cstddef>
#include <memory>

namespace paradox::report {

class ReportDocument;

class PageView : public QWidget {
public:
    PageView(std::shared_ptr<ReportDocument> document, QWidget* parent);

    // Shows the page (0-based) at `zoom` (1.0: actual size on this screen).
    void Show(std::size_t page, double zoom);
    double Zoom() const { return zoom_; }
    // The page's size on the screen at a zoom, in pixels.
    QSize PageSize(double zoom) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<ReportDocument> document_;
    std::size_t page_ = 0;
    double zoom_ = 1.0;
};

} // namespace paradox::report
