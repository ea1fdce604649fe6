/*
 * Translates between Qt and the form: painting goes to PaintForm, and mouse and key input goes to
 * the form's FormInput, with pixels turned into twips and Qt keys into Windows key codes. The
 * canvas holds the form weakly and locks it in each handler, which keeps the form alive until that
 * handler returns even if a method lets go of it meanwhile.
 */
#include "platform/paradox/form/FormCanvas.h"

#include "platform/paradox/form/FormPainter.h"
#include "platform/paradox/form/OpenForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace paradox {
namespace {

// Windows' virtual key code of a Qt key; 0 for one it has none for.
int VirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // VK_A.. and VK_0.. are the ASCII codes
    // Both ranges run without gaps, so the offset carries over: F5 is 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return 0x70 + (key - Qt::Key_F1);
    struct Pair {
        int qt;
        int vk;
    };
    // Return and Enter share one code, and so do the tilde and the back quote, which sit on one
    // key of a US keyboard.
    static constexpr Pair pairs[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},        {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},      {Qt::Key_Control, 0x11},
        {Qt::Key_Alt, 0x12},       {Qt::Key_Escape, 0x1B},     {Qt::Key_Space, 0x20},
        {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},
        {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},
        {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},       {Qt::Key_Insert, 0x2D},
        {Qt::Key_Delete, 0x2E},    {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_QuoteLeft, 0xC0},
    };
    for (const Pair& pair : pairs)
        if (pair.qt == key)
            return pair.vk;
    return 0;
}

} // namespace

FormCanvas::FormCanvas(std::weak_ptr<OpenForm> form, QSize page)
    : form_(std::move(form)), page_(page) {
    // Without tracking, Qt reports moves only while a button is held, and mouseEnter and mouseExit
    // would not follow a free mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void FormCanvas::paintEvent(QPaintEvent*) {
    if (auto form = form_.lock(); form && !form->Closed()) {
        QPainter painter(this);
        PaintForm(painter, *this, form->Tree(), form->Scale(), form->Input());
    }
}

void FormCanvas::mousePressEvent(QMouseEvent* event) {
    if (auto form = form_.lock(); form && event->button() == Qt::LeftButton)
        form->Input().MouseDown(form->Scale().ToTwips(event->position().toPoint()));
}

void FormCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (auto form = form_.lock())
        form->Input().MouseMove(form->Scale().ToTwips(event->position().toPoint()));
}

// The right button acts on its release alone; its press is ignored in mousePressEvent.
void FormCanvas::mouseReleaseEvent(QMouseEvent* event) {
    auto form = form_.lock();
    if (!form)
        return;
    const pal::Point page = form->Scale().ToTwips(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        form->Input().MouseUp(page);
    else if (event->button() == Qt::RightButton)
        form->Input().MouseRightUp(page);
}

void FormCanvas::leaveEvent(QEvent*) {
    if (auto form = form_.lock())
        form->Input().MouseLeft();
}

void FormCanvas::keyPressEvent(QKeyEvent* event) {
    auto form = form_.lock();
    if (!form)
        return;
    // A single Latin-1 character from 0x20 up is passed on as the key's character. Enter's 0x0D
    // falls below that, so it arrives as a key code with an empty character. The unsigned cast
    // matters where char is signed: 0xE9 would otherwise be negative and be dropped.
    const QByteArray text = event->text().toLatin1();
    const std::string character =
        text.size() == 1 && static_cast<unsigned char>(text[0]) >= 0x20 ? text.toStdString() : "";
    form->Input().Key(form->Tree().Form(), VirtualKey(event->key()), character);
}

} // namespace paradox
