#pragma once

#include <QPrintDialog>

namespace shell::print {

/// The printer setup: the print dialog in which the user only chooses the program's printer, its
/// paper and orientation, for the prints that follow. Its button says OK, not Print, as accepting it
/// prints nothing; the choice goes into the printer handed in and the system's default printer stays
/// as it is.
class PrinterSetupDialog : public QPrintDialog {
    Q_OBJECT

public:
    PrinterSetupDialog(QPrinter& printer, QWidget* parent, const QString& title);

    void setVisible(bool visible) override;
};

} // namespace shell::print
