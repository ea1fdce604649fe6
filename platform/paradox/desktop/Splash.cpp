#include "platform/paradox/desktop/Splash.h"

#include "platform/win/Machine.h"
#include "platform/win/Profile.h"
#include "platform/win/qt/StationWindow.h"
#include "platform/win/qt/WindowsFonts.h"

#include <QImageReader>
#include <QPainter>
#include <QSplashScreen>
#include <QString>
#include <QTimer>

#include <string>

namespace paradox {
namespace {

constexpr int kShownMs = 1000;
constexpr int kWidth = 240;
constexpr int kHeight = 260;

QPixmap OwnPicture(Edition edition) {
    QPixmap picture(kWidth, kHeight);
    picture.fill(QColor(0, 128, 128));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawRect(8, 8, kWidth - 17, kHeight - 17);
    painter.setFont(win::qt::WindowsFont("Arial", 22));
    painter.drawText(QRect(0, 60, kWidth, 90), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromUtf8(EditionName(edition).data(),
                                       static_cast<int>(EditionName(edition).size())));
    painter.setFont(win::qt::DialogFont());
    painter.drawText(QRect(0, 170, kWidth, 30), Qt::AlignCenter, "Version 5.0");
    return picture;
}

// The picture in `file`. A bitmap file is read as one: asked to detect the format, Qt
// would load each of its image plugins first to ask it, which costs the start more than
// the reading. Any other picture by its contents.
QPixmap PictureIn(const QString& file) {
    QImageReader bitmap(file, "bmp");
    bitmap.setAutoDetectImageFormat(false);
    if (QImage image = bitmap.read(); !image.isNull())
        return QPixmap::fromImage(std::move(image));
    QPixmap picture;
    picture.load(file);
    return picture;
}

} // namespace

QPixmap SplashPicture(Edition edition) {
    char named[260];
    win::GetProfileString(std::string(SplashSection(edition)).c_str(), "MyOwnSplashScreen", "",
                          named, sizeof named);
    if (named[0] != '\0')
        if (const auto host = win::ToHostPath(named))
            if (QPixmap picture = PictureIn(QString::fromStdString(host->string()));
                !picture.isNull())
                return picture;
    return OwnPicture(edition);
}

void ShowSplash(Edition edition) {
    auto* splash = new QSplashScreen(SplashPicture(edition));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    auto* binding = new win::qt::StationWindow(*splash, "PDOXSPLASH", "");
    binding->setParent(splash);
    splash->show();
    QTimer::singleShot(kShownMs, splash, &QWidget::close);
}

} // namespace paradox
