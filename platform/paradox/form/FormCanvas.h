#pragma once
// The client area of a form's window: paints the form and hands a person's mouse and keys
// to it. Keys go to the form itself. Once the form has gone it paints nothing and takes no
// input.

#include <QWidget>

#include <memory>

namespace paradox {

class OpenForm;

class FormCanvas : public QWidget {
public:
    FormCanvas(std::weak_ptr<OpenForm> form, QSize page);
    QSize sizeHint() const override { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::weak_ptr<OpenForm> form_;
    QSize page_;
};

} // namespace paradox
