#include "ComponentFixture.h"

#include "platform/bde/Table.h"
#include "platform/win/Profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <signal.h>

#include <fstream>
#include <sstream>

namespace quillon_test {

namespace fs = std::filesystem;

namespace {

fs::path MachineRoot() { return fs::path(std::getenv("QUILLON_MACHINE")); }
fs::path JournalPath() { return fs::path(std::getenv("QUILLON_UNATTENDED")); }
fs::path ParadoxLogPath() { return fs::path(std::getenv("FAKE_PARADOX_LOG")); }

constexpr const char* kWinIni = "[windows]\nload=\n\n[colors]\nActiveTitle=0 0 128\n"
                                "TitleText=255 255 255\n";
constexpr const char* kPdoxWinIni = "[Properties]\nTitle=Paradox for Windows\n";

// Ends every fake Paradox that a test left waiting.
void KillLeftoverParadoxes(const std::vector<std::string>& log) {
    for (const std::string& line : log) {
        std::istringstream in(line);
        std::string word, name, pidWord;
        int pid = 0;
        if (in >> word >> name >> pidWord >> pid && word == "started" && pid > 0)
            ::kill(pid, SIGKILL);
    }
}

} // namespace

std::ostream& operator<<(std::ostream& out, const LinkRow& row) {
    return out << "{" << row.Property << ", " << row.Type << ", " << row.Value << ", " << row.Tag
               << "}";
}

fs::path ComponentTest::Host(const std::string& relative) { return MachineRoot() / relative; }

void ComponentTest::WriteFile(const std::string& relative, const std::string& text) {
    fs::create_directories(Host(relative).parent_path());
    std::ofstream(Host(relative), std::ios::binary | std::ios::trunc) << text;
}

std::string ComponentTest::ReadFile(const std::string& relative) {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ComponentTest::RemoveParadox(const std::string& exeName) {
    fs::remove(Host("drive_c/pdoxwin5/" + exeName));
}

void ComponentTest::SetUp() {
    fs::remove_all(Host("drive_c/windows"));
    WriteFile("drive_c/windows/WIN.INI", kWinIni);
    WriteFile("drive_c/windows/PDOXWIN.INI", kPdoxWinIni);
    WriteFile("drive_c/vandrel/TEST.RSL", "report");
    fs::create_directories(Host("drive_c/pdoxwin5"));
    for (const char* exe : {"PDOXWIN.EXE", "PDXRWIN.EXE"}) {
        fs::remove(Host(std::string("drive_c/pdoxwin5/") + exe));
        fs::create_symlink(FAKE_PARADOX_PATH, Host(std::string("drive_c/pdoxwin5/") + exe));
    }
    fs::remove(ParadoxLogPath());
    std::ofstream(JournalPath(), std::ios::trunc);
    SetFakeActions("");

    form = new vcl::TForm(vcl::Application);
    form->SetName("TestForm");
    quillon = new Vandrel::TQuillon(form);
    quillon->SetName("Quillon1");
    quillon->SetParent(form);
    quillon->SetReportPath("c:\\vandrel\\");
    quillon->SetReportName("test.rsl");
    quillon->SetQuillonDir("c:\\vandrel\\");
    quillon->SetParadoxPath("c:\\pdoxwin5\\");
    RecordEvents();
}

void ComponentTest::TearDown() {
    delete form;
    KillLeftoverParadoxes(ParadoxLog());
    PumpFor(10);
}

void ComponentTest::RecordEvents() {
    auto record = [this](const char* name) {
        return vcl::TNotifyEvent([this, name](vcl::TObject* sender) {
            EXPECT_EQ(sender, quillon);
            events.push_back(name);
        });
    };
    quillon->SetOnParadoxOpen(record("ParadoxOpen"));
    quillon->SetOnParadoxClose(record("ParadoxClose"));
    quillon->SetOnReportOpen(record("ReportOpen"));
    quillon->SetOnReportChange(record("ReportChange"));
    quillon->SetOnReportClose(record("ReportClose"));
    quillon->SetOnParadoxTimeout(record("ParadoxTimeout"));
    quillon->SetOnParadoxError(Vandrel::TParadoxErrorEvent(
        [this](vcl::TObject* sender, vcl::Word code, const vcl::ShortString& message) {
            EXPECT_EQ(sender, quillon);
            events.push_back("ParadoxError " + std::to_string(code) + " " + message.str());
        }));
}

std::string ComponentTest::Profile(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) {
    char buffer[512];
    win::GetPrivateProfileString(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                                 sizeof buffer, ("C:\\WINDOWS\\" + file).c_str());
    return buffer;
}

std::vector<LinkRow> ComponentTest::LinkTableRows() {
    bde::Table table(Host("drive_c/windows/__VANDRL.DB"));
    table.Open();
    std::vector<LinkRow> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({table.FieldAsString("Property"), table.FieldAsString("Type"),
                        table.FieldAsString("Value"), table.FieldAsString("Tag")});
    return rows;
}

std::vector<Box> ComponentTest::Boxes() {
    std::vector<Box> boxes;
    std::ifstream in(JournalPath());
    for (std::string line; std::getline(in, line);) {
        const QJsonObject record =
            QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (record.value("kind").toString() == "box")
            boxes.push_back({record.value("type").toString().toStdString(),
                             record.value("caption").toString().toStdString(),
                             record.value("text").toString().toStdString()});
    }
    return boxes;
}

std::vector<std::string> ComponentTest::ParadoxLog() {
    std::vector<std::string> lines;
    std::ifstream in(ParadoxLogPath());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> ComponentTest::ParadoxLogLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : ParadoxLog())
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

bool ComponentTest::PumpUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void ComponentTest::PumpFor(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

void ComponentTest::SetFakeActions(const std::string& actions) {
    ::setenv("FAKE_PARADOX_ACTIONS", actions.c_str(), 1);
}

} // namespace quillon_test
