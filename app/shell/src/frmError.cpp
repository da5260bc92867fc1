/*
 * Builds a modal error dialog with four captioned rows: read-only line edits for module, procedure
 * and number, and a wrapped read-only text area for the description. The setters fill those rows,
 * and field() reads them back by index 0 to 3. saveReport copies all four, plus the two version
 * strings from the Versions callback, into an ErrorReport and writes it to a file chosen through
 * the FileDialogs service. The Save caption and the failure text are German for language 0, French
 * for 1 and English for any other value, negative ones included.
 */
#include "frmError.h"

#include "ErrorReport.h"
#include "common/DataFolder.h"
#include "common/Helper.h"
#include "shell/contract/FileDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

// The ampersand marks the mnemonic letter, so Alt plus that letter presses the button.
QString saveCaption(std::int32_t language) {
    switch (language) {
    case 0:
        return QStringLiteral("&Speichern");
    case 1:
        return QStringLiteral("&Mémoriser");
    default:
        return QStringLiteral("&Save");
    }
}

// The file name goes on its own line, then a blank line, then the reason. The two-argument arg()
// fills %1 and %2 in a single pass, so a "%2" inside the file name is not replaced by the reason.
QString notSavedText(std::int32_t language, const QString& file, const QString& reason) {
    switch (language) {
    case 0:
        return QStringLiteral("Der Fehlerbericht konnte nicht gespeichert werden:\n%1\n\n%2")
            .arg(file, reason);
    case 1:
        return QStringLiteral("Le rapport d'erreur n'a pas pu être mémorisé :\n%1\n\n%2").arg(file, reason);
    default:
        return QStringLiteral("The error report could not be saved:\n%1\n\n%2").arg(file, reason);
    }
}

} // namespace

// Either service pointer may be null. Without fileDialogs, Save does nothing. Without messages, a
// failed save goes unreported. m_programFolder stays an empty path until setProgramFolder is
// called.
frmError::frmError(std::int32_t language, contract::FileDialogs* fileDialogs, MessageBoxes* messages,
                   Versions versions, QWidget* parent)
    : QDialog(parent), m_language(language), m_fileDialogs(fileDialogs), m_messages(messages),
      m_versions(std::move(versions)) {
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QStringLiteral("Graukant 2007 - Error"));
    auto* grid = new QGridLayout;
    // Row 3, the description, is taller than the others, so its label is aligned to the top. All
    // four labels share the name Label1 and differ only in the "index" property.
    const std::array<QString, 4> captions{QStringLiteral("Modul"), QStringLiteral("Procedur"),
                                          QStringLiteral("Number"), QStringLiteral("Description")};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(captions[static_cast<std::size_t>(i)], this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setProperty("index", i);
        grid->addWidget(label, i, 0, i == 3 ? Qt::AlignTop : Qt::Alignment());
    }
    // Rows 0 to 2 hold the line edits named txtError with index 0 to 2. The description editor
    // takes the same name with index 3, so a lookup by name and index sees four fields.
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("txtError"));
        field->setProperty("index", i);
        field->setReadOnly(true);
        field->setMinimumWidth(420);
        grid->addWidget(field, i, 1);
        m_fields[static_cast<std::size_t>(i)] = field;
    }
    // A description names files and what to do: several wrapped lines, so none scrolls out of view.
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("txtError"));
    m_description->setProperty("index", 3);
    m_description->setReadOnly(true);
    m_description->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_description->setMinimumWidth(420);
    // The minimum height is five lines plus 12 pixels. For example, a line spacing of 16 gives 16
    // * 5 + 12 = 92 pixels.
    m_description->setMinimumHeight(m_description->fontMetrics().lineSpacing() * 5 + 12);
    grid->addWidget(m_description, 3, 1);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    // Being the default button, Ok is what Enter presses, and it closes the dialog through
    // accept().
    ok->setDefault(true);
    auto* save = new QPushButton(saveCaption(language), this);
    save->setObjectName(QStringLiteral("cmdSpeichern"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Save leaves the dialog open, so the user can still press Ok after saving.
    connect(save, &QPushButton::clicked, this, &frmError::saveReport);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void frmError::setModul(const QString& modul) {
    m_fields[0]->setText(modul);
}

void frmError::setProdedure(const QString& procedure) {
    m_fields[1]->setText(procedure);
}

void frmError::setNumber(std::int32_t number) {
    m_fields[2]->setText(QString::number(number));
}

void frmError::setDescription(const QString& description) {
    m_description->setPlainText(description);
}

// Index 3 reads the description editor. Indexes 0 to 2 go through at(), which throws
// std::out_of_range for 4 or more, and for a negative index, which the cast turns into a huge
// value.
QString frmError::field(int index) const {
    return index == 3 ? m_description->toPlainText() : m_fields.at(static_cast<std::size_t>(index))->text();
}

void frmError::saveReport() {
    if (m_fileDialogs == nullptr) {
        return;
    }
    // The program folder may be installed read-only: the dialog starts where the program writes.
    const QString start = QString::fromStdString(
        orvik::common::DataFolder::WritableRoot(orvik::common::Helper::Backslash(m_programFolder.string())));
    const QString file = m_fileDialogs->saveFileName(this, QStringLiteral("Save Error"), start,
                                                     QStringLiteral("Error (*.txt)"), QStringLiteral("txt"));
    // A cancelled dialog returns an empty name, so nothing is written and no message is shown.
    if (file.isEmpty()) {
        return;
    }
    ErrorReport report;
    // An empty Versions function leaves both version fields of the report at their defaults.
    if (m_versions) {
        std::tie(report.objectsVersion, report.serviceVersion) = m_versions();
    }
    report.modul = field(0);
    report.procedure = field(1);
    report.number = field(2);
    report.description = field(3);
    // save() returns an empty string on success; otherwise it returns the reason, which is shown
    // together with the file name.
    const QString failure = report.save(file);
    if (!failure.isEmpty() && m_messages != nullptr) {
        m_messages->show(this, notSavedText(m_language, file, failure), windowTitle(),
                         MessageBoxes::Icon::Critical, MessageBoxes::Buttons::Ok);
    }
}

} // namespace shell
