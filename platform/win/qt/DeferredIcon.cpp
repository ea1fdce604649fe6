/*
 * Wraps a function that makes an icon in an icon engine, which calls it on first need and keeps
 * the result. Painting, measuring, adding images and asking for the name all pass through Icon()
 * and so make the icon; the null check and the key do not.
 */
#include "platform/win/qt/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <optional>
#include <utility>

namespace win::qt {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        // The icon is made first, so the addition joins its own images instead of standing in for
        // them.
        Icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        Icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Asking whether there is an icon must not make it: the style's are never empty.
    bool isNull() override { return icon_ && icon_->isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A copy taken before first use calls the function again for itself; one taken later starts
    // with the icon already made.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon& Icon() {
        // The optional tells "not made yet" from "made but null", so a function that returns a
        // null icon is not called again.
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new DeferredIconEngine(std::move(make)));
}

} // namespace win::qt
