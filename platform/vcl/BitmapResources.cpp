/*
 * Looks up a bitmap in Qt's resource system under one fixed directory and copies out its bytes
 * undecoded.
 */
#include "platform/vcl/BitmapResources.h"

#include <QFile>
#include <QString>

namespace vcl {

namespace {

// Where Resources.cmake puts the bitmaps; their names there are upper case.
constexpr char kBitmapResourcePrefix[] = ":/vcl/bitmaps/";

bool IsResourceName(std::string_view name) {
    // A slash would let the name reach outside the bitmap directory, and an empty name would stand
    // for the directory itself.
    return !name.empty() && name.find('/') == std::string_view::npos;
}

} // namespace

std::optional<std::vector<unsigned char>> FindBitmapResource(std::string_view name) {
    if (!IsResourceName(name))
        return std::nullopt;
    // Qt's resource paths are case-sensitive, so the name must match the stored upper case.
    const QString upperName =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper();
    QFile resource(QString::fromLatin1(kBitmapResourcePrefix) + upperName);
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = resource.readAll();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

} // namespace vcl
