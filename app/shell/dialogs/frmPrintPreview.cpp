/*
 * Shows the data sheet of a report in Qt's print preview. The constructor sets the printer's page
 * and builds the report's document once. Only when that succeeds does it wire paintRequested to
 * paintPages and reroute the preview's own print action to printFromPreview. A failed load is
 * shown in the error window and leaves m_loaded false, so exec returns Rejected without opening
 * anything. Painting and printing both reuse the stored document and font.
 */
#include "frmPrintPreview.h"

#include "DataSheetOutput.h"
#include "DataSheetPainter.h"
#include "DialogSupport.h"
#include "common/editor/WindowHelper.h"
#include "objects/Report.h"
#include "platform/CallError.h"
#include "shell/contract/ErrorWindow.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace shell::dialogs {

frmPrintPreview::frmPrintPreview(QWidget* parent, QPrinter& printer,
                                 std::shared_ptr<orvik::objects::Report> report, QFont font,
                                 contract::ErrorWindow* errors, std::int32_t language)
    : QPrintPreviewDialog(&printer, parent), m_font(std::move(font)), m_errors(errors), m_language(language) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(programTitle());
    print::setDataSheetPage(printer);
    try {
        if (!report) {
            throw platform::CallError(platform::err::InvalidProcedureCall, "frmPrintPreview",
                                      "No report to show.");
        }
        // The document is dated in the user's language and kept, so every repaint and every print
        // reuses it without asking the report again.
        m_document = report->Document(print::printDate(language));
        m_loaded = true;
    } catch (const platform::CallError& e) {
        if (errors != nullptr) {
            errors->ShowErrorForm(this, QStringLiteral("frmPrintPreview"), QStringLiteral("Form_Load"),
                                  e.number(), QString::fromStdString(e.description()));
        }
        return;
    }
    connect(this, &QPrintPreviewDialog::paintRequested, this, &frmPrintPreview::paintPages);
    // The preview's own printing would offer Qt's export in place of the program's PDF file where no
    // printer is installed, and say nothing when the printer refuses; its button prints as the
    // print settings do instead.
    for (auto* action : findChildren<QAction*>()) {
        // The string-based disconnect succeeds only for actions wired to the dialog's own print
        // slot, so only those are reconnected. The zoom and page actions keep their behaviour.
        if (QObject::disconnect(action, SIGNAL(triggered(bool)), this, SLOT(_q_print()))) {
            connect(action, &QAction::triggered, this, &frmPrintPreview::printFromPreview);
        }
    }
    if (auto* preview = findChild<QPrintPreviewWidget*>()) {
        preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    }
    // The size is set first; FitToScreen then gets the chance to shrink it.
    resize(900, 1000);
    // The page's foot and the end of the scroll bar stay on a small or scaled screen.
    orvik::common::editor::WindowHelper::FitToScreen(this);
}

void frmPrintPreview::paintPages(QPrinter* printer) const {
    print::DataSheetPainter(m_document, m_font).paint(*printer);
}

void frmPrintPreview::printFromPreview() {
    try {
        const auto result =
            print::DataSheetOutput(m_document, m_font).print(this, *printer(), printServices, m_language);
        // Only a finished print or a saved PDF closes the preview. Any other result leaves it open
        // for another try.
        if (result == print::DataSheetOutput::Result::Printed ||
            result == print::DataSheetOutput::Result::SavedAsPdf) {
            accept();
        }
    } catch (const platform::CallError& e) {
        if (m_errors != nullptr) {
            m_errors->ShowErrorForm(this, QStringLiteral("frmPrintPreview"), QStringLiteral("Print"),
                                    e.number(), QString::fromStdString(e.description()));
        }
    }
}

int frmPrintPreview::pageCount() const {
    const auto* preview = findChild<QPrintPreviewWidget*>();
    // Zero when no preview widget can be found.
    return preview == nullptr ? 0 : preview->pageCount();
}

int frmPrintPreview::exec() {
    // A failed load has already shown its error, and returning Rejected keeps an empty preview
    // from opening.
    if (!m_loaded) {
        return QDialog::Rejected;
    }
    return QPrintPreviewDialog::exec();
}

} // namespace shell::dialogs
