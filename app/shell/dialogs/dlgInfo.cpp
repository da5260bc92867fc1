/*
 * Builds the about box in code: the program title in a larger bold font, the version, the product
 * lines as numbered lblAnzeige labels, the publisher's address as a link, and Systeminfo and Ok
 * buttons. Captions are adjusted through the relay once every control is named. Clicking the
 * address, or accepting the system-information offer, opens a page through WindowHelper::StartHTML
 * with the relay's language and the given opener.
 */
#include "dlgInfo.h"

#include "common/VersionText.h"
#include "common/editor/WindowHelper.h"
#include "platform/qt/MessageBoxes.h"
#include "shell/contract/DialogLanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::dialogs {

namespace {

// The product lines of the box, the last one the publisher's address (index 10).
const char* const ProductLines[] = {"Graukant 2007", "Le référentiel des aciers 2007",
                                    "The steel reference 2007", "Der Stahlschlüssel 2007"};
// Lies outside the product lines' indices 0 to 3, so the address label has its own place in the
// lblAnzeige array.
constexpr int AddressIndex = 10;

} // namespace

dlgInfo::dlgInfo(QWidget* parent, contract::DialogLanguage* language, platform::qt::MessageBoxes& messages,
                 Version version, UrlOpener open)
    : QDialog(parent), m_language(language), m_messages(messages), m_open(std::move(open)) {
    setObjectName(QStringLiteral("dlgInfo"));
    setWindowTitle(QStringLiteral("Info"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(programTitle(), this);
    nameControl(*name, "lblName");
    QFont big = name->font();
    // Scaled from the label's inherited size; for example, 9 pt becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    // Kept in m_version so that versionText returns exactly what the box shows.
    m_version =
        new QLabel(QStringLiteral("Version ") + QString::fromStdString(orvik::common::VersionText::format(
                                                    version.major, version.minor, version.revision)),
                   this);
    nameControl(*m_version, "lblVersion");
    layout->addWidget(m_version);
    int index = 0;
    // Each product line becomes lblAnzeige 0, 1, 2, 3 in the order of the array.
    for (const auto* line : ProductLines) {
        auto* label = new QLabel(QString::fromUtf8(line), this);
        nameControl(*label, "lblAnzeige", index++);
        layout->addWidget(label);
    }
    // Created with the plain address, then switched to rich text so the label shows a clickable
    // link to the same address.
    m_address = new QLabel(QString::fromLatin1(PublisherSite), this);
    nameControl(*m_address, "lblAnzeige", AddressIndex);
    m_address->setTextFormat(Qt::RichText);
    m_address->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(PublisherSite)));
    // The link's own target is ignored: the click goes through lblAnzeige_Click with the address
    // index, which opens address().
    connect(m_address, &QLabel::linkActivated, this, [this] { lblAnzeige_Click(AddressIndex); });
    layout->addWidget(m_address);
    auto* sysinfo = new QPushButton(QStringLiteral("&Systeminfo"), this);
    nameControl(*sysinfo, "cmdSysinfo");
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    nameControl(*ok, "cmdOk");
    ok->setDefault(true);
    layout->addWidget(sysinfo);
    layout->addWidget(ok);
    connect(sysinfo, &QPushButton::clicked, this, &dlgInfo::cmdSysinfo_Click);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Done last, once every control carries its name and index.
    adjustCaptions(m_language, *this);
}

QString dlgInfo::versionText() const {
    return m_version->text();
}

QString dlgInfo::address() const {
    return QString::fromLatin1(PublisherSite);
}

void dlgInfo::lblAnzeige_Click(int index) {
    // Only the address label reacts; any other index does nothing.
    if (index == AddressIndex) {
        orvik::common::editor::WindowHelper::StartHTML(
            address(), m_messages, m_language != nullptr ? m_language->Language() : 0, m_open);
    }
}

// The system-information tool of the old platform does not exist here: the user is offered the
// publisher's page about it, in German for German users and in English for everyone else.
void dlgInfo::cmdSysinfo_Click() {
    // Language 0 counts as German; without a relay the user gets English.
    const bool german = m_language != nullptr && m_language->Language() == 0;
    // German users get the _g page; everyone else, French included, gets the _e page, e.g. the
    // address followed by /r_sysinfo_e.htm.
    const auto page =
        address() + (german ? QStringLiteral("/r_sysinfo_g.htm") : QStringLiteral("/r_sysinfo_e.htm"));
    // The offer's text follows the same choice, with the full page address filled into %1.
    const auto text =
        german ? QStringLiteral(
                     "Das Sysinfo Tool steht nicht zur Verfügung. Es kann jedoch unter %1 downgeloadet "
                     "werden!\n\nJetzt downloaden?")
                     .arg(page)
               : QStringLiteral(
                     "The Sysinfo tool isn't available. You can download it from %1!\n\nDownload now?")
                     .arg(page);
    using Messages = platform::qt::MessageBoxes;
    // No is the default: Enter does not send the user to the browser.
    if (m_messages.show(this, text, programTitle(), Messages::Icon::Information, Messages::Buttons::YesNo,
                        Messages::Answer::No) == Messages::Answer::Yes) {
        // Only Yes opens the page, through the same opener and language handling as the address
        // link.
        orvik::common::editor::WindowHelper::StartHTML(
            page, m_messages, m_language != nullptr ? m_language->Language() : 0, m_open);
    }
}

} // namespace shell::dialogs
