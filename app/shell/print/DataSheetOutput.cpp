/*
 * Prints the laid-out data sheet, or saves it as a PDF file, and shows its messages in the
 * language chosen by an index. print first asks whether any printer exists, through
 * Services::printerInstalled or the system's printer list. Without one, it asks the user and hands
 * over to saveAsPdf. With one, it sets the data sheet's page on the printer, lets the user confirm
 * the printer, paints, and throws a CallError when painting fails. saveAsPdf asks for a file name
 * that starts in Services::pdfFolder with pdfFileName offered, writes the file through savePdf,
 * and reports the folder back through pdfSaved.
 */
#include "DataSheetOutput.h"

#include "DataSheetPainter.h"
#include "objects/ReportDocument.h"
#include "platform/CallError.h"
#include "platform/qt/MessageBoxes.h"
#include "shell/contract/FileDialogs.h"
#include "shell/contract/WindowServices.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace shell::print {

namespace {

using Messages = platform::qt::MessageBoxes;

// The messages of printing exist in the three languages of the program; a user-defined language
// reads the English ones, as the text database does.
struct Texts {
    QString noPrinter;
    QString saveTitle;
    // Both places that use this text append a file path after its closing line break.
    QString notWritten;
    // The text ends in a space because printFailure appends the reason straight after it.
    QString notPrinted;
    QString refusedBy; // %1: the printer's name
    QString refused;
};

// 0 selects German, 1 selects French, and any other value selects English. Each initializer list
// is positional, so its strings must follow the field order of Texts in all three branches.
Texts texts(std::int32_t language) {
    switch (language) {
    case 0:
        return {
            QStringLiteral("Es ist kein Drucker eingerichtet.\n\nMöchten Sie das Datenblatt als PDF-Datei "
                           "speichern?"),
            QStringLiteral("Datenblatt als PDF-Datei speichern"),
            QStringLiteral("Die Datei konnte nicht geschrieben werden:\n"),
            QStringLiteral("Das Datenblatt wurde nicht gedruckt. "),
            QStringLiteral("Der Drucker „%1“ hat den Auftrag nicht angenommen."),
            QStringLiteral("Der Drucker hat den Auftrag nicht angenommen.")};
    case 1:
        return {
            QStringLiteral("Aucune imprimante n'est installée.\n\nVoulez-vous enregistrer la fiche technique "
                           "comme fichier PDF ?"),
            QStringLiteral("Enregistrer la fiche technique comme fichier PDF"),
            QStringLiteral("Le fichier n'a pas pu être écrit :\n"),
            QStringLiteral("La fiche technique n'a pas été imprimée. "),
            QStringLiteral("L'imprimante « %1 » n'a pas accepté le travail."),
            QStringLiteral("L'imprimante n'a pas accepté le travail.")};
    default:
        return {
            QStringLiteral("No printer is installed.\n\nDo you want to save the data sheet as a PDF file?"),
            QStringLiteral("Save the data sheet as a PDF file"),
            QStringLiteral("The file could not be written:\n"),
            QStringLiteral("The data sheet was not printed. "),
            QStringLiteral("The printer \"%1\" did not accept the job."),
            QStringLiteral("The printer did not accept the job.")};
    }
}

// The folder last used while it is there, else the user's documents folder, else the home folder.
QString pdfFolder(const QString& last) {
    // A remembered folder that has since been removed fails isDir and falls through to the
    // documents folder.
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const auto documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can return an empty string, and the home folder then serves as the last
    // resort.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool systemHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool printDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Only Accepted counts as chosen; the dialog writes the user's choice into the printer it was
    // given.
    return dialog.exec() == QDialog::Accepted;
}

// Why the printer took no data sheet: a print into a file names the file, else the printer.
platform::CallError printFailure(const QPrinter& printer, std::int32_t language) {
    const auto text = texts(language);
    // A non-empty output file name means the job was printed into a file, so the reason is that
    // file: for "/tmp/x.pdf" the message reads "…not printed. The file could not be
    // written:\n/tmp/x.pdf".
    const auto file = printer.outputFileName();
    if (!file.isEmpty()) {
        return {platform::err::PathFileAccessError, "DataSheetOutput",
                (text.notPrinted + text.notWritten + file).toStdString()};
    }
    const auto name = printer.printerName();
    return {platform::err::PrinterError, "DataSheetOutput",
            (text.notPrinted + (name.isEmpty() ? text.refused : text.refusedBy.arg(name))).toStdString()};
}

} // namespace

DataSheetOutput::DataSheetOutput(const orvik::objects::ReportDocument& document, QFont font)
    : m_document(document), m_font(std::move(font)) {}

bool DataSheetOutput::savePdf(const QString& file) const {
    QPdfWriter writer(file);
    // The resolution sets the writer's dots per inch, which the layout reads to turn points into
    // device units.
    writer.setResolution(600);
    writer.setCreator(QString::fromLatin1(contract::ProgramTitle));
    writer.setTitle(QString::fromStdString(m_document.head.title));
    // The page is set before painting, so it is in place once the painter starts.
    setDataSheetPage(writer);
    return DataSheetPainter(m_document, m_font).paint(writer);
}

DataSheetOutput::Result DataSheetOutput::saveAsPdf(QWidget* parent, const Services& services,
                                                   std::int32_t language) const {
    // Without a file dialog there is no way to ask for a name, so this counts as Cancelled rather
    // than Failed.
    if (services.files == nullptr) {
        return Result::Cancelled;
    }
    const auto text = texts(language);
    // For a material line "X5CrNi18-10; 1.4301", the offered path is the chosen folder joined with
    // "X5CrNi18-10.pdf".
    const auto offered = QDir(pdfFolder(services.pdfFolder)).filePath(pdfFileName(m_document));
    const auto file = services.files->saveFileName(parent, text.saveTitle, offered,
                                                   QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty()) {
        return Result::Cancelled;
    }
    if (savePdf(file)) {
        // The folder is passed as an absolute path, so the next offer starts there even if the
        // dialog returned a relative name.
        if (services.pdfSaved) {
            services.pdfSaved(QFileInfo(file).absolutePath());
        }
        return Result::SavedAsPdf;
    }
    // Failed is returned whether or not a message service is there to tell the user.
    if (services.messages != nullptr) {
        services.messages->show(parent, text.notWritten + file, QString::fromLatin1(contract::ProgramTitle),
                                Messages::Icon::Exclamation, Messages::Buttons::Ok);
    }
    return Result::Failed;
}

DataSheetOutput::Result DataSheetOutput::print(QWidget* parent, QPrinter& printer, const Services& services,
                                               std::int32_t language) const {
    const bool installed = services.printerInstalled ? services.printerInstalled() : systemHasPrinter();
    if (!installed) {
        // Without a message service the question cannot be asked, and that counts the same as
        // answering No.
        if (services.messages == nullptr ||
            services.messages->show(parent, texts(language).noPrinter,
                                    QString::fromLatin1(contract::ProgramTitle), Messages::Icon::Question,
                                    Messages::Buttons::YesNo) != Messages::Answer::Yes) {
            return Result::Cancelled;
        }
        // The result of saveAsPdf is passed on unchanged: SavedAsPdf, Cancelled or Failed.
        return saveAsPdf(parent, services, language);
    }
    // The dialog offers the data sheet's page; the paper and orientation chosen there are kept, the
    // pages are laid out for them.
    setDataSheetPage(printer);
    const bool chosen =
        services.choosePrinter ? services.choosePrinter(printer, parent) : printDialog(printer, parent);
    if (!chosen) {
        return Result::Cancelled;
    }
    // A failed print throws instead of returning Failed, because Failed is kept for a PDF file
    // that could not be written.
    if (!DataSheetPainter(m_document, m_font).paint(printer)) {
        throw printFailure(printer, language);
    }
    return Result::Printed;
}

QString pdfFileName(const orvik::objects::ReportDocument& document) {
    // Only the text before the first ';' is used, trimmed: "X5CrNi18-10; 1.4301" becomes
    // "X5CrNi18-10".
    auto name = QString::fromStdString(document.head.material).section(QLatin1Char(';'), 0, 0).trimmed();
    for (auto& c : name) {
        // Control characters and the characters in this set each become '_', so "A/B" becomes
        // "A_B".
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    // An empty name, or one that would make a hidden file, gets the title put in front: with the
    // title "Sheet", "" becomes "Sheet.pdf" and ".x" becomes "Sheet.x.pdf".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) {
        name = QString::fromStdString(document.head.title) + name;
    }
    return name + QStringLiteral(".pdf");
}

std::string printDate(std::int32_t language) {
    const auto today = QDate::currentDate();
    switch (language) {
    case 0:
        return today.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    case 1:
        return today.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    default:
        // An explicit English locale keeps the month abbreviation English whatever the system
        // locale is.
        return QLocale(QLocale::English).toString(today, QStringLiteral("d MMM yyyy")).toStdString();
    }
}

} // namespace shell::print
