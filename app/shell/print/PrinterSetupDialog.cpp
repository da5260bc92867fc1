/*
 * Builds the printer setup on Qt's print dialog: the constructor sets its object name, title and
 * options, and every showing relabels the accept button as OK.
 */
#include "PrinterSetupDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace shell::print {

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent, const QString& title)
    : QPrintDialog(&printer, parent) {
    setObjectName(QStringLiteral("dlgDruckerEinrichten"));
    setWindowTitle(title);
    // Printing to a file stays offered, while the choice of a page range is hidden.
    setOption(QAbstractPrintDialog::PrintToFile, true);
    setOption(QAbstractPrintDialog::PrintPageRange, false);
}

void PrinterSetupDialog::setVisible(bool visible) {
    // The base dialog is shown first, so the toolkit has labelled its buttons before the label is
    // replaced.
    QPrintDialog::setVisible(visible);
    // The toolkit names its button Print each time the dialog is shown.
    for (auto* buttons : findChildren<QDialogButtonBox*>()) {
        if (auto* ok = buttons->button(QDialogButtonBox::Ok)) {
            // The "QPlatformTheme" context gives the same translated OK that Qt's standard buttons
            // use.
            ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
        }
    }
}

} // namespace shell::print
