#pragma once
// A modal window's own event loop, as every Qt program of the machine runs one: while it
// runs the window is application-modal (the rest of the program closed to input), and it
// ends with an answer (Finish), when the window goes, when its owner abandons it, or when
// the application ends (SetApplicationEnding). Unattended, no loop waits for a person: once the
// events already waiting are handled, the window is answered as its default button would answer it.
//
//   ModalLoop loop(*window);          // before the window shows
//   window->show();
//   std::optional<int> answer = loop.Run([&] { return defaultButtonsAnswer; });
//   window->hide();
//   loop.Release();                   // after it is hidden

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace win::qt {

class ModalLoop {
public:
    // Makes the window application-modal; it must not be shown yet.
    explicit ModalLoop(QWidget& window);
    ~ModalLoop(); // releases the window when Release was not called
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Runs until Finish, Abandon, the window's destruction or the application's end. The
    // answer given to Finish; nothing otherwise. Unattended, `defaultAnswer` finishes the
    // loop once what already waits is handled, unless something else ended it first.
    std::optional<int> Run(const std::function<int()>& defaultAnswer);
    // Ends the loop with an answer; a later Finish changes nothing.
    void Finish(int answer);
    // Ends the loop without an answer (the window's owner is going).
    void Abandon();
    bool Running() const { return running_; }

    // The window is no longer modal; call it once the window is hidden, so that Qt lets
    // the rest of the program take input again.
    void Release();

    // Wakes every running loop to see that the application ends (SetApplicationEnding).
    static void WakeAll();

private:
    bool Ended() const;

    QPointer<QWidget> window_;
    QEventLoop loop_;
    std::optional<int> answer_;
    bool abandoned_ = false;
    bool running_ = false;
    bool released_ = false;
};

} // namespace win::qt
