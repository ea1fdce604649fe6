#include "platform/paradox/report/GlyphBatch.h"

#include <QPainter>

namespace paradox::report {

void GlyphBatch::Add(QPointF at, const QGlyphRun& run) {
    if (!glyphs_.isEmpty() && (run.rawFont() != run_.rawFont() || run.flags() != run_.flags()))
        Flush();
    if (glyphs_.isEmpty())
        run_ = run;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        glyphs_.push_back(glyphs[i]);
        positions_.push_back(at + positions[i]);
    }
}

void GlyphBatch::Flush() {
    if (glyphs_.isEmpty())
        return;
    run_.setGlyphIndexes(glyphs_);
    run_.setPositions(positions_);
    painter_.drawGlyphRun(QPointF(0, 0), run_);
    // The run lets go of the lists, so that they keep their room for the next texts.
    run_.setGlyphIndexes({});
    run_.setPositions({});
    glyphs_.clear();
    positions_.clear();
}

} // namespace paradox::report
