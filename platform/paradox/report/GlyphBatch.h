#pragma once
// Glyph runs drawn together: the texts of a band that follow each other in one font become
// one run, so that a printer's engine sets one text object for them (a PDF file's page is
// then smaller and quicker to write) instead of one a text. Each glyph keeps its place.

#include <QGlyphRun>
#include <QList>
#include <QPointF>

class QPainter;

namespace paradox::report {

class GlyphBatch {
public:
    explicit GlyphBatch(QPainter& painter) : painter_(painter) {}

    // The run's glyphs, placed from `at`, drawn at the next Flush (sooner when the font
    // changes) with the painter's state of that time.
    void Add(QPointF at, const QGlyphRun& run);
    // Draws what was added; before anything else is drawn or the painter's state changes.
    void Flush();

private:
    QPainter& painter_;
    QGlyphRun run_; // of the glyphs' font
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

} // namespace paradox::report
