// Controls: station windows created inside their parents, messages through Dispatch to the
// default handling, errors of message handlers, and custom painting.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/WindowStation.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quillon_test {

// Follows controls from window creation through message handling to painting, using two small test
// classes. TRecorder notes each message that reaches Dispatch before passing it on, and TRedPatch
// counts and fills its paints; either can be made to raise. Messages are posted to a control's
// handle, and nothing arrives until ProcessEventsUntil runs the event loop, so tests post first,
// then wait for a visible effect. Errors raised inside a handler or a Paint are looked for in the
// journal of TestApplication as an error box.
constexpr win::UINT WM_FAIL = win::WM_USER + 1;
constexpr win::UINT WM_NOTE = win::WM_USER + 2;

// Records what reaches Dispatch; WM_FAIL raises, as a faulty click handler would.
class TRecorder : public vcl::TWinControl {
    Q_OBJECT

public:
    using TWinControl::TWinControl;
    std::vector<vcl::TMessage> seen;

protected:
    void Dispatch(vcl::TMessage& message) override {
        // Recorded ahead of the throw, so a failing message is still counted as seen.
        seen.push_back(message);
        if (message.Msg == WM_FAIL)
            throw vcl::EConvertError("'x' is not a valid integer value");
        // Handing on to the base class gives the message its default handling; without it
        // WM_SYSCOMMAND would never turn into WM_CLOSE.
        TWinControl::Dispatch(message);
    }
};

// Fills itself red; with `fail` set its Paint raises instead.
class TRedPatch : public vcl::TCustomControl {
    Q_OBJECT

public:
    using TCustomControl::TCustomControl;
    bool fail = false;
    int paints = 0;

protected:
    void Paint() override {
        // Counted before the throw, so a failed paint shows in the count too.
        ++paints;
        if (fail)
            throw vcl::Exception("Paint failed");
        Canvas().FillRect(0, 0, Width(), Height(), vcl::clMaroon);
    }
};

} // namespace quillon_test

namespace {

using namespace quillon_test;
using quillon::test::ProcessEventsUntil;
using quillon::test::TestApplication;

std::vector<win::UINT> Numbers(const std::vector<vcl::TMessage>& messages) {
    std::vector<win::UINT> numbers;
    for (const vcl::TMessage& message : messages)
        numbers.push_back(message.Msg);
    return numbers;
}

TEST(ControlHandle, WithoutAParentIsRefusedNamingTheControl) {
    vcl::TWinControl control(nullptr);
    control.SetName("Quillon1");
    try {
        control.Handle();
        ADD_FAILURE() << "no EInvalidOperation";
    } catch (const vcl::EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Control 'Quillon1' has no parent window");
    }
    // The refused call must leave no half-made window behind.
    EXPECT_FALSE(control.HandleAllocated());
}

TEST(ControlHandle, IsMadeInsideItsParentsWindowParentFirst) {
    vcl::TForm form(nullptr);
    form.SetCaption("Host form");
    vcl::TWinControl panel(&form);
    panel.SetParent(&form);
    TRecorder inner(&form);
    inner.SetName("Inner");
    inner.SetParent(&panel);

    // Only the innermost handle is asked for. The windows of the panel and the form come into
    // being on the way, since a window needs its parent's first.
    const vcl::HWND handle = inner.Handle();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(inner.Handle(), handle); // made once
    EXPECT_TRUE(panel.HandleAllocated());
    EXPECT_TRUE(form.HandleAllocated());
    EXPECT_EQ(win::GetClassName(handle), "TRecorder");
    // A plain control has no caption set here and its window takes the component name as text,
    // while the form's window below shows its caption.
    EXPECT_EQ(win::GetWindowText(handle), "Inner");
    EXPECT_EQ(win::GetClassName(form.Handle()), "TForm");
    EXPECT_EQ(win::GetWindowText(form.Handle()), "Host form");
    // Class name and window text are both matched without regard to case.
    EXPECT_EQ(win::FindWindow("trecorder", "inner"), handle);
    EXPECT_EQ(inner.Widget()->parentWidget(), panel.Widget());
    EXPECT_EQ(panel.Widget()->parentWidget(), form.Widget());
}

TEST(ControlHandle, GoesWithTheControl) {
    vcl::TForm form(nullptr);
    auto control = std::make_unique<vcl::TWinControl>(&form);
    control->SetParent(&form);
    const vcl::HWND handle = control->Handle();
    control.reset();
    EXPECT_FALSE(win::IsWindow(handle));
    EXPECT_TRUE(form.Controls().empty());
}

TEST(ControlParent, CannotBeTheControlOrOneOfItsChildren) {
    vcl::TForm form(nullptr);
    vcl::TWinControl outer(&form);
    vcl::TWinControl inner(&form);
    outer.SetParent(&form);
    inner.SetParent(&outer);
    EXPECT_THROW(outer.SetParent(&outer), vcl::EInvalidOperation);
    EXPECT_THROW(outer.SetParent(&inner), vcl::EInvalidOperation);
    EXPECT_EQ(outer.Parent(), &form);
    // Moving a control takes it out of the old parent's list: outer is left with none, and the
    // form has outer and inner.
    inner.SetParent(&form);
    EXPECT_EQ(outer.Controls().size(), 0u);
    EXPECT_EQ(form.Controls().size(), 2u);
}

TEST(ControlMessages, PostedMessagesReachDispatchInOrderAndFallToTheDefault) {
    vcl::TForm form(nullptr);
    TRecorder control(&form);
    control.SetParent(&form);
    const vcl::HWND handle = control.Handle();
    // -70000 doesn't fit in 16 bits, so reading it back below shows that LParam keeps its width
    // and sign.
    ASSERT_TRUE(win::PostMessage(handle, WM_NOTE, 7, -70000));
    // In WM_SYSCOMMAND the low four bits of WParam are not part of the command. SC_CLOSE | 0x3
    // must therefore still be taken as SC_CLOSE.
    ASSERT_TRUE(win::PostMessage(handle, win::WM_SYSCOMMAND, win::SC_CLOSE | 0x3, 0));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !control.HandleAllocated(); }));
    // SC_CLOSE comes back as WM_CLOSE, which destroys the window of a plain control.
    EXPECT_EQ(Numbers(control.seen),
              (std::vector<win::UINT>{WM_NOTE, win::WM_SYSCOMMAND, win::WM_CLOSE}));
    EXPECT_EQ(control.seen[0].WParam, 7);
    EXPECT_EQ(control.seen[0].LParam, -70000);
    EXPECT_FALSE(win::IsWindow(handle));
}

TEST(ControlMessages, AFailingHandlerShowsTheErrorBoxOnceAndTheLoopGoesOn) {
    vcl::TForm form(nullptr);
    TRecorder control(&form);
    control.SetParent(&form);
    const vcl::HWND handle = control.Handle();
    ASSERT_TRUE(win::PostMessage(handle, WM_FAIL, 0, 0));
    // Posted behind the failing message, it arrives only if the loop survives the exception.
    ASSERT_TRUE(win::PostMessage(handle, WM_NOTE, 0, 0));
    ASSERT_TRUE(ProcessEventsUntil([&] { return control.seen.size() == 2; }));
    EXPECT_EQ(Numbers(control.seen), (std::vector<win::UINT>{WM_FAIL, WM_NOTE}));
    const auto boxes = TestApplication::Journal({{"kind", "box"}});
    // Exactly one box, and an assertion because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Field("type"), "error");
    EXPECT_EQ(boxes[0].Field("caption"), vcl::Application->Title().str());
    EXPECT_EQ(boxes[0].Field("text"), "'x' is not a valid integer value.");
    EXPECT_EQ(boxes[0].Field("icon"), "stop");
    EXPECT_EQ(boxes[0].List("buttons"), (std::vector<std::string>{"OK"}));
}

TEST(ControlMessages, MessagesLeftForAFreedControlAreDropped) {
    vcl::TForm form(nullptr);
    TRecorder witness(&form);
    witness.SetParent(&form);
    auto doomed = std::make_unique<TRecorder>(&form);
    doomed->SetParent(&form);
    ASSERT_TRUE(win::PostMessage(doomed->Handle(), WM_NOTE, 0, 0));
    // Posted after the doomed control's message. Once the witness has seen this one, the loop has
    // already gone past the other, so the empty journal means it was dropped without an error.
    ASSERT_TRUE(win::PostMessage(witness.Handle(), WM_NOTE, 0, 0));
    doomed.reset();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !witness.seen.empty(); }));
    EXPECT_TRUE(TestApplication::Journal().empty());
}

TEST(ControlWidget, ShowsOnlyInsideAParent) {
    vcl::TForm form(nullptr);
    vcl::TWinControl control(&form);
    control.SetBounds(5, 6, 70, 80);
    // The widget can be had without a parent, unlike the handle, which would raise.
    QWidget* loose = control.Widget();
    EXPECT_TRUE(loose->isHidden()); // no window of its own, though Visible
    control.SetParent(&form);
    form.Show();
    EXPECT_TRUE(control.Widget()->isVisible());
    EXPECT_EQ(control.Widget()->geometry(), QRect(5, 6, 70, 80));
    control.Hide();
    EXPECT_FALSE(control.Widget()->isVisible());
    form.Hide();
}

TEST(CustomControl, PaintsOnTheCanvasOfABitmap) {
    TRedPatch patch(nullptr);
    patch.SetBounds(0, 0, 6, 4);
    vcl::TBitmap bitmap(6, 4);
    // Paints straight into the bitmap with no parent, window or widget shown. The two pixels
    // checked are opposite corners of the 6 by 4 area, 5 and 3 being the last column and row.
    patch.PaintTo(bitmap);
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), vcl::clMaroon);
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 3), vcl::clMaroon);
}

TEST(CustomControl, PaintsItsWidgetAndItsCanvasDrawsOnlyMeanwhile) {
    vcl::TForm form(nullptr);
    TRedPatch patch(&form);
    patch.SetParent(&form);
    patch.SetBounds(0, 0, 8, 8);
    // Grabbing renders the widget into a pixmap without showing the form. Qt may paint more than
    // once for this, hence at least one paint below.
    const QImage image = patch.Widget()->grab().toImage();
    EXPECT_GE(patch.paints, 1);
    EXPECT_EQ(image.pixelColor(4, 4), QColor(0x80, 0, 0));
    try {
        // Outside a paint the canvas has nothing to draw on, so it raises instead of ignoring the
        // call.
        patch.Canvas().FillRect(0, 0, 1, 1, vcl::clBlack);
        ADD_FAILURE() << "no EInvalidOperation";
    } catch (const vcl::EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Canvas does not allow drawing");
    }
}

TEST(CustomControl, AFailingPaintShowsTheErrorBox) {
    vcl::TForm form(nullptr);
    TRedPatch patch(&form);
    patch.SetParent(&form);
    patch.SetBounds(0, 0, 8, 8);
    patch.fail = true;
    // The exception is dealt with inside the painting, so grab returns normally and the error
    // shows up only as a box, with the period added to its text.
    patch.Widget()->grab();
    EXPECT_EQ(patch.paints, 1);
    const auto boxes = TestApplication::Journal({{"kind", "box"}, {"text", "Paint failed."}});
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace

#include "CoreControlTest.moc"
