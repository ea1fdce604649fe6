/*
 * Puts the sample design and its order table into the machine folder, each only when its path is
 * found missing. The design is one text written through CreateFileOnce. The table goes through
 * CreateOrdersOnce, which has WriteOrders fill a copy in a private folder and then links the
 * finished file to its real name.
 */
#include "machine/SampleReport.h"

#include "machine/MachineFiles.h"
#include "machine/SampleOrders.h"
#include "platform/bde/Table.h"
#include "platform/win/FileWrites.h"

#include <charconv>
#include <filesystem>
#include <string>

extern const char SampleReportText[];

namespace fs = std::filesystem;

namespace machine {
namespace {

constexpr int kSampleOrders = 300;

// The shortest digits that read back as the same double, with a decimal point whatever the locale.
std::string Text(double number) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

void WriteOrders(const fs::path& file) {
    bde::Table table(file);
    table.Create(SampleOrderFields());
    table.Open();
    for (const SampleOrder& order : SampleOrders(kSampleOrders)) {
        table.Append();
        table.SetFieldAsString("Customer", order.customer);
        table.SetFieldAsString("OrderNo", std::to_string(order.orderNo));
        table.SetFieldAsString("OrderDate", order.date);
        table.SetFieldAsString("Item", order.item);
        table.SetFieldAsString("Quantity", std::to_string(order.quantity));
        table.SetFieldAsString("Amount", Text(order.amount));
        table.Post();
    }
}

// Made in a folder of this process's own and linked into place once whole.
void CreateOrdersOnce(const fs::path& file) {
    const fs::path workshop = win::PrivateTemporaryBeside(file);
    // Clears what an earlier run may have left under the same folder name.
    fs::remove_all(workshop);
    fs::create_directory(workshop);
    WriteOrders(workshop / file.filename());
    std::error_code error;
    // A hard link, unlike a rename, fails when the name is taken, so a table that appeared
    // meanwhile is kept; that one failure is accepted below.
    fs::create_hard_link(workshop / file.filename(), file, error);
    fs::remove_all(workshop);
    if (error && error != std::errc::file_exists)
        throw fs::filesystem_error("cannot create", file, error);
}

} // namespace

void InstallSampleReport() {
    std::error_code error;
    if (const fs::path design = HostPathOf("C:\\VANDREL\\TEST.RSL"); !fs::exists(design, error))
        CreateFileOnce(design, WithDosLineEnds(SampleReportText));
    if (const fs::path orders = HostPathOf("C:\\VANDREL\\ORDERS.DB"); !fs::exists(orders, error))
        CreateOrdersOnce(orders);
}

} // namespace machine
