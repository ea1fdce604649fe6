/*
 * Paints one report page into a fixed-size widget: Show stores the page and zoom and sizes the
 * widget, and the repaint it schedules reads both while the document draws.
 */
#include "platform/paradox/report/PageView.h"

#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportFailure.h"

#include <QPainter>

#include <cmath>

namespace paradox::report {

PageView::PageView(std::shared_ptr<ReportDocument> document, QWidget* parent)
    : QWidget(parent), document_(std::move(document)) {
    // Qt then skips erasing the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PageView::PageSize(double zoom) const {
    // A twip is 1/1440 inch: at zoom 1.0 and 96 dpi, a width of 12240 twips gives 816 pixels.
    const double perTwip = zoom * logicalDpiX() / 1440.0;
    return QSize(static_cast<int>(std::lround(document_->PageWidth() * perTwip)),
                 static_cast<int>(std::lround(document_->GetPaper().height * perTwip)));
}

void PageView::Show(std::size_t page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    setFixedSize(PageSize(zoom));
    update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom_ * logicalDpiX() / 1440.0, zoom_ * logicalDpiY() / 1440.0);
    try {
        document_->Render(painter, page_);
    } catch (const ReportFailure& failure) {
        // Rows read live can fail while the page is laid out; nothing may escape into Qt.
        painter.resetTransform();
        // With the twip scale reset, the 8-unit margins below are widget pixels; the message goes
        // over whatever was drawn before the failure.
        painter.setPen(Qt::red);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::TextWordWrap,
                         QString::fromStdString(failure.what()));
    }
}

} // namespace paradox::report
