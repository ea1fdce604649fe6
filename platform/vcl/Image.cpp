/*
 * Paints a picture through a plain QWidget that asks the image for its current graphic at each
 * paint and keeps no copy. A change of the picture, of AutoSize or of Stretch ends in
 * PictureChanged, which first fits the bounds and then schedules a repaint.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace vcl {

class ImageWidget : public QWidget {
public:
    ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(&image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const TGraphic* graphic = image_ ? image_->Picture().Graphic() : nullptr;
        if (graphic == nullptr || graphic->Empty())
            return;
        QPainter painter(this);
        if (image_->Stretch())
            painter.drawImage(rect(), graphic->Image());
        else
            painter.drawImage(0, 0, graphic->Image());
    }

private:
    // Becomes null only in the QObject destructor, after the picture is already gone, so the
    // image's destructor still has to delete the widget itself.
    QPointer<TImage> image_;
};

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    picture_.OnChange = [this] { PictureChanged(); };
    ApplyPublishedDefaults();
}

// The widget paints through this part of the image: it must not outlive it.
TImage::~TImage() {
    picture_.OnChange = nullptr;
    delete ExistingWidget();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    PictureChanged();
}

QWidget* TImage::CreateWidget(QWidget* parentWidget) {
    return new ImageWidget(*this, parentWidget);
}

void TImage::PictureChanged() {
    // An empty picture keeps the present bounds instead of shrinking the control to nothing.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    if (ExistingWidget())
        ExistingWidget()->update();
}

} // namespace vcl
