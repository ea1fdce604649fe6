/*
 * Provides the two places a print job can go: a numbered PDF file in a folder, or a printer of the
 * system. OpenPrintTarget picks one by the printer's driver, and the constructor throws when the
 * job cannot be taken. The caller then paints on Device, ends the painter and calls Commit; until
 * then the PDF exists under a temporary name that goes with the target. File has a path to give
 * after a PDF commit and stays empty for a system printer.
 */
#include "platform/paradox/report/PrintTarget.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/SystemPrinters.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace paradox::report {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& text) {
    throw ReportFailure(pal::hostcode::PrintFailed, text);
}

// Qt wants the page size upright and the orientation apart from it: paper of 15840 by 12240 twips
// becomes 8.5 by 11 inches, landscape. ExactMatch keeps Qt from swapping an unusual size for a
// near standard one.
QPageLayout LayoutOf(Paper paper) {
    const QSizeF portrait(std::min(paper.width, paper.height) / 1440.0,
                          std::max(paper.width, paper.height) / 1440.0);
    return QPageLayout(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

// The number after `base` in "BASE0001.PDF", or 0 for any other name.
unsigned JobNumberOf(const std::string& fileName, const std::string& base) {
    const std::string upper = win::DosUpperCase(fileName);
    // With base SALES, "sales0012.pdf" gives 12, while "SALES.PDF" is too short to hold a number
    // and gives 0.
    if (upper.size() <= base.size() + 4 || upper.compare(0, base.size(), base) != 0 ||
        upper.compare(upper.size() - 4, 4, ".PDF") != 0)
        return 0;
    unsigned number = 0;
    const char* first = upper.data() + base.size();
    const char* last = upper.data() + upper.size() - 4;
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must reach right up to ".PDF": "SALES12A.PDF" gives 0, and so does a number too
    // large for unsigned.
    return error == std::errc() && end == last ? number : 0;
}

// The PDF printer: the job is written into a temporary file in the printer's folder and
// linked under its own name when it is whole.
class PdfFileTarget : public PrintTarget {
public:
    PdfFileTarget(const PrinterDevice& printer, const TargetJob& job)
        : printer_(printer), base_(win::DosUpperCase(job.baseName)) {
        const auto folder = win::ToHostPath(printer.port);
        // Taking the error code makes a folder that cannot be examined end in the message below
        // instead of a filesystem exception.
        std::error_code error;
        if (printer.port.empty() || !folder || !fs::is_directory(*folder, error))
            Fail("The printer " + printer.name + " cannot print: its folder " + printer.port +
                 " does not exist.");
        folder_ = *folder;
        // The temporary file sits in the destination folder because a hard link cannot cross file
        // systems.
        file_.setFileTemplate(QString::fromStdString((folder_ / ".printing-XXXXXX").string()));
        if (!file_.open())
            Fail("The printer " + printer.name + " cannot write into " + printer.port + ": " +
                 file_.errorString().toStdString() + ".");
        writer_ = std::make_unique<QPdfWriter>(&file_);
        writer_->setPageLayout(LayoutOf(job.paper));
        writer_->setTitle(QString::fromStdString(job.title));
        writer_->setCreator(QStringLiteral("Paradox for Windows"));
    }

    QPagedPaintDevice& Device() override { return *writer_; }

    void Commit() override {
        // Flushed first, so that a write held back until now, such as one meeting a full disk,
        // fails before the file gets its name.
        if (!file_.flush() || file_.error() != QFileDevice::NoError)
            Fail("The printer " + printer_.name + " could not write the job into " + printer_.port +
                 ": " + file_.errorString().toStdString() + ".");
        // QTemporaryFile creates a file that its owner alone can read. The link made below is the
        // same file, so the permissions set here carry over to the finished PDF.
        file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
        unsigned number = 0;
        std::error_code error;
        // Numbering goes on from the highest number found, so gaps are not filled: with 0001 and
        // 0007 present, 0008 is tried first.
        for (const auto& entry : fs::directory_iterator(folder_, error))
            number = std::max(number, JobNumberOf(entry.path().filename().string(), base_));
        // Another program may take a number at the same time: the link fails rather than
        // overwrite, and the next number is tried.
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[32];
            // Four digits is the least width, not a limit; 10000 is written in full.
            std::snprintf(name, sizeof name, "%04u.PDF", ++number);
            const fs::path target = folder_ / (base_ + name);
            fs::create_hard_link(file_.fileName().toStdString(), target, error);
            if (!error) {
                const auto dos = win::ToDosPath(target);
                written_ = dos ? *dos : target.string();
                return;
            }
            // A name already taken is the one error worth another number; any other would come
            // back for each name tried.
            if (error != std::errc::file_exists)
                break;
        }
        Fail("The printer " + printer_.name + " could not name the job's file in " + printer_.port +
             ": " + error.message() + ".");
    }

    std::string File() const override { return written_; }

    void Refused(const std::string& otherwise) override {
        // The file's own error comes first because a painter or page that fails does not tell why.
        if (file_.error() != QFileDevice::NoError)
            FailToWrite();
        Fail(otherwise);
    }

private:
    [[noreturn]] void FailToWrite() {
        Fail("The printer " + printer_.name + " could not write the job into " + printer_.port +
             ": " + file_.errorString().toStdString() + ".");
    }

    PrinterDevice printer_;
    std::string base_;
    fs::path folder_;
    QTemporaryFile file_; // removed when the target goes; a committed job has its own link
    // Declared after file_, so it is destroyed first, while the file it writes to still exists.
    std::unique_ptr<QPdfWriter> writer_;
    std::string written_;
};

// Hands the job to the system's printing. Unlike the PDF target it passes on printerCopies,
// leaving those copies to the printer, and Finish is what completes the job on Commit.
class SystemPrinterTarget : public PrintTarget {
public:
    SystemPrinterTarget(const PrinterDevice& printer, const TargetJob& job) : name_(printer.name) {
        std::string why;
        const SystemPrinterAccess* printers = SystemPrinters(why);
        if (printers == nullptr)
            Fail("The printer " + name_ + " cannot be reached: " + why + ".");
        // No job coming back is taken to mean that the system has no printer of this name.
        job_ = printers->Open(
            name_, {LayoutOf(job.paper), job.printerCopies, QString::fromStdString(job.title)});
        if (!job_)
            Fail("The printer " + name_ + " is not installed.");
    }

    QPagedPaintDevice& Device() override { return job_->Device(); }
    void Commit() override {
        if (!job_->Finish())
            Fail("The printer " + name_ + " failed to print the job.");
    }
    std::string File() const override { return {}; }
    void Refused(const std::string& otherwise) override { Fail(otherwise); }

private:
    std::string name_;
    std::unique_ptr<SystemPrintJob> job_;
};

} // namespace

// The result is ready to be painted on; an unusable printer shows up as an exception, not as null.
std::unique_ptr<PrintTarget> OpenPrintTarget(const PrinterDevice& printer, const TargetJob& job) {
    if (printer.IsPdfPrinter())
        return std::make_unique<PdfFileTarget>(printer, job);
    return std::make_unique<SystemPrinterTarget>(printer, job);
}

} // namespace paradox::report
