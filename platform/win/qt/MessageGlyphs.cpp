/*
 * Paints a message box icon in code, with no image file: MessageGlyph clears a transparent image,
 * picks a drawing routine by icon and returns the result as a pixmap. The routines lay down a
 * filled shape first, then ink pixel letters or a mark over it through Plot, so the order of
 * painting decides what stays visible. The coordinates are fixed for a 32 by 32 image and do not
 * follow kMessageGlyphSize.
 */
#include "platform/win/qt/MessageGlyphs.h"

#include <QPainter>
#include <QPolygon>

#include <span>
#include <string_view>

namespace win::qt {
namespace {

using Rows = std::span<const std::string_view>;

// Pixel letters, '#' inked: STOP in 5 by 7, the marks in 7 by 11 (drawn twice as large).
constexpr std::string_view kS[] = {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."};
constexpr std::string_view kT[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
constexpr std::string_view kO[] = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
constexpr std::string_view kP[] = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
constexpr std::string_view kExclamation[] = {"..###..", "..###..", "..###..", "..###..",
                                             "..###..", "..###..", "...#...", "...#...",
                                             ".......", "..###..", "..###.."};
constexpr std::string_view kInformation[] = {"...##..", "...##..", ".......", "..###..",
                                             "...##..", "...##..", "...##..", "...##..",
                                             "...##..", "...##..", "..####."};
constexpr std::string_view kQuestion[] = {".#####.", "##...##", "##...##", ".....##",
                                          "....##.", "...##..", "..##...", "..##...",
                                          ".......", "..##...", "..##..."};

// Each '#' becomes a square of `scale` pixels a side; other characters leave what is already
// painted there. With left 9 and scale 2, column 3 fills x 15 and 16.
void Plot(QPainter& painter, int left, int top, int scale, Rows rows, const QColor& ink) {
    int y = top;
    for (const std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] == '#')
                painter.fillRect(left + static_cast<int>(x) * scale, y, scale, scale, ink);
        y += scale;
    }
}

// A round face of the icon, black-edged.
void Disc(QPainter& painter, const QColor& face) {
    painter.setPen(Qt::black);
    painter.setBrush(face);
    painter.drawEllipse(2, 2, 27, 27);
}

void DrawStop(QPainter& painter) {
    const QPolygon octagon({QPoint(10, 1), QPoint(21, 1), QPoint(30, 10), QPoint(30, 21),
                            QPoint(21, 30), QPoint(10, 30), QPoint(1, 21), QPoint(1, 10)});
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(octagon);
    painter.setPen(Qt::white); // the sign's white rim
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygon({QPoint(11, 2), QPoint(20, 2), QPoint(29, 11), QPoint(29, 20),
                                  QPoint(20, 29), QPoint(11, 29), QPoint(2, 20), QPoint(2, 11)}));
    // Four letters 5 pixels wide, set 6 apart from x 4, reach from x 4 to 26; their 7 rows from y
    // 12 end at 18, across the middle of the sign.
    int left = 4;
    for (const Rows letter : {Rows(kS), Rows(kT), Rows(kO), Rows(kP)}) {
        Plot(painter, left, 12, 1, letter, Qt::white);
        left += 6;
    }
}

void DrawMark(QPainter& painter, const QColor& face, Rows mark, const QColor& ink) {
    Disc(painter, face);
    // At twice its size a 7 by 11 mark covers 14 by 22 pixels, x 9 to 22 and y 5 to 26, which
    // stays within the disc.
    Plot(painter, 9, 5, 2, mark, ink);
}

// The tail must come before the disc: its corners (6, 21) and (13, 26) lie inside the round face,
// which then covers the joint and leaves the tip showing at the lower left.
void DrawQuestion(QPainter& painter) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The speech balloon's tail, under its round face.
    painter.drawPolygon(QPolygon({QPoint(6, 21), QPoint(2, 30), QPoint(13, 26)}));
    DrawMark(painter, Qt::white, kQuestion, QColor(0, 0, 255));
}

} // namespace

QPixmap MessageGlyph(QStyle::StandardPixmap icon) {
    QImage image(kMessageGlyphSize, kMessageGlyphSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the ground is cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (icon) {
    case QStyle::SP_MessageBoxCritical:
        DrawStop(painter);
        break;
    case QStyle::SP_MessageBoxWarning:
        DrawMark(painter, QColor(255, 255, 0), kExclamation, Qt::black);
        break;
    case QStyle::SP_MessageBoxInformation:
        DrawMark(painter, Qt::white, kInformation, QColor(0, 0, 255));
        break;
    case QStyle::SP_MessageBoxQuestion:
        DrawQuestion(painter);
        break;
    default:
        return {};
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace win::qt
