#pragma once
// VANDREL.FDL: the agent's toolbar form. The start-up script initialises it and starts the
// run on it; during a preview it is the report's toolbar (page and print buttons, a title
// bar showing the page, a 200 ms timer watching the report) and when the report or the
// toolbar closes it ends Paradox through the library, which tells the component.

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/api/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace agent {

class ToolbarForm : public pal::Instance {
public:
    explicit ToolbarForm(pal::Host& host);

    bool MXTBInit(const std::string& dir);
    bool MXTBSetTitleBarColor(pal::Color color, pal::Color textColor);
    bool MXTBSetTitleBarColorAuto();
    bool MXTBRegister(const std::string& title);
    void MXTBClose();
    bool ViewSingleReport();
    bool PrintSingleReport();

private:
    struct ToolbarState {
        // Carried for owners; the toolbar itself neither reads nor writes them.
        std::int32_t titleBarColor = 0;
        std::int32_t titleBarTextColor = 0;
        bool canClose = false; // closing the toolbar also closes the report and Paradox
        pal::Value owner;      // a form told when the toolbar closes
    };

    void RegisterMethods();
    void RegisterFormEvents();
    void RegisterMouseEvents();

    // Form events.
    void Tick();
    void Closing();
    void TildePressed();

    // Colours and the title bar.
    pal::Color GetWinIniColor(std::string_view key);
    // Colours the title bar and its text with what the two give; false when either fails.
    bool PaintTitleBar(const std::function<pal::Color()>& color,
                       const std::function<pal::Color()>& textColor);

    // Making the desktop ready and keeping the report in its display state.
    void ShowDesktop();
    void KeepReportInFront();

    pal::Value CallLibrary(std::string_view method, std::vector<pal::Arg> args);
    void SendQuillonMessage(std::int16_t offset, std::int16_t wParam);
    void PopUpDiagnosticMenu();

    pal::Forms& forms_ = host().GetForms();
    pal::Reports& reports_ = host().GetReports();

    pal::Value agentLib_;
    std::string agentDir_;
    pal::Value previewReport_;
    ToolbarState toolbarState_;
    bool dragging_ = false;
    pal::Point grabOffset_;
    std::int32_t formWidth_ = 0;
    std::int32_t formHeight_ = 0;
    bool closeBoxPressed_ = false;
};

} // namespace agent
