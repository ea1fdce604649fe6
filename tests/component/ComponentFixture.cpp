/*
 * Gives each test a form with one report component on it, and turns the component's events into
 * text lines in the order they fire. The machine is reset before anything is built, and the event
 * handlers are attached last, once the properties are set. LinkTableRows reads the link table back
 * from disk in table order, so that tests can compare what a run stored with the rows they expect.
 */
#include "ComponentFixture.h"

#include "platform/bde/Table.h"

namespace quillon_test {

std::ostream& operator<<(std::ostream& out, const LinkRow& row) {
    return out << "{" << row.Property << ", " << row.Type << ", " << row.Value << ", " << row.Tag
               << "}";
}

std::vector<LinkRow> LinkTableRows() {
    bde::Table table(TestMachine::Host("drive_c/windows/__VANDRL.DB"));
    table.Open();
    std::vector<LinkRow> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({table.FieldAsString("Property"), table.FieldAsString("Type"),
                        table.FieldAsString("Value"), table.FieldAsString("Tag")});
    return rows;
}

void ComponentTest::SetUp() {
    Reset();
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
    // The form owns the component and frees it too, so quillon needs no delete of its own.
    delete form;
    KillLeftoverParadoxes();
    PumpFor(10);
}

void ComponentTest::RecordEvents() {
    // The handlers outlive this function, so they capture by value; the name pointer stays good
    // because each caller passes a string literal.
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

} // namespace quillon_test
