#pragma once
// A desktop, a form service on it and the test form, for one test.

#include "platform/paradox/form/FormMessages.h"
#include "platform/paradox/form/FormService.h"
#include "platform/paradox/form/Twips.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/form/RecordingForm.h"
#include "tests/paradox/form/TestHost.h"
#include "tests/paradox/form/TestWorld.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace formtest {

// Public, so that tables of cases can reach it.
class FormFixture : public ::testing::Test {
public:
    FormFixture() {
        desktop.resize(1000, 700);
        desktop.show();
    }

    // Opens the test form (or `design`) with these methods; its handle.
    pal::Value Open(const std::vector<Handler>& handlers, std::vector<pal::MethodSpec> methods = {},
                    pal::FormDesign design = TestDesign()) {
        auto instance = std::make_unique<RecordingForm>(host, handlers, log, std::move(methods));
        instance->destroyed = &destroyed;
        return service.Open(std::move(instance), std::move(design));
    }

    // The form's station window, found as another process finds it.
    static win::HWND Window(const char* title = FormTitle) {
        return win::FindWindow(paradox::formmsg::WindowClass, title);
    }
    // Posts one input message for the object at `path` and waits until it was handled.
    void Post(win::UINT message, const std::string& path, win::LPARAM lParam = 0,
              const char* title = FormTitle) {
        const win::HWND window = Window(title);
        ASSERT_NE(window, 0);
        ASSERT_TRUE(win::PostMessage(window, message, paradox::formmsg::ObjectKey(path), lParam));
        Settle();
    }
    // Handles what the station holds for this process, and what Qt holds, windows to be
    // deleted included (as the event loop of a program does).
    static void Settle() {
        win::DispatchMessages();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The form's window in the desktop.
    QMdiSubWindow* SubWindow(const char* title = FormTitle) const {
        for (QMdiSubWindow* window : desktop.subWindowList())
            if (window->isVisible() && window->windowTitle() == title)
                return window;
        return nullptr;
    }

    // The entries of the log whose method was `object`'s (without regard to case); only
    // those meant for the object itself when `own`.
    std::vector<Reached> Of(const std::string& object, bool own = false) const {
        std::vector<Reached> found;
        for (const Reached& reached : log)
            if (pal::SameName(reached.object, object) && !(own && reached.prefilter))
                found.push_back(reached);
        return found;
    }
    std::vector<pal::EventKind> Kinds() const {
        std::vector<pal::EventKind> kinds;
        for (const Reached& reached : log)
            kinds.push_back(reached.kind);
        return kinds;
    }

    paradox::TwipsScale Scale() const { return {desktop.logicalDpiX(), desktop.logicalDpiY()}; }

    QMdiArea desktop;
    TestErrors errors;
    paradox::FormService service{desktop, errors};
    TestHost host{service, errors};
    std::vector<Reached> log;
    bool destroyed = false;
};

} // namespace formtest
