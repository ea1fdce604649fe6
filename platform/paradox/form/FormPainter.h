#pragma once
// Drawing a form's objects from their twips at the screen's resolution: boxes and text
// objects filled with their colour inside their frame, text in its font and font colour,
// buttons as the style draws push buttons.

#include "platform/paradox/form/FormInput.h"
#include "platform/paradox/form/FormTree.h"
#include "platform/paradox/form/Twips.h"

#include <QPainter>
#include <QWidget>

namespace paradox {

QColor ToQColor(pal::Color color);

void PaintForm(QPainter& painter, QWidget& canvas, const FormTree& tree, const TwipsScale& scale,
               const FormInput& input);

} // namespace paradox
