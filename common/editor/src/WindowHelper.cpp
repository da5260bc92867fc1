#include "common/editor/WindowHelper.h"

#include "common/qt/QtLanguageForm.h"
#include "platform/CallError.h"
#include "platform/qt/MessageBoxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <memory>

namespace orvik::common::editor {

namespace {

using orvik::common::qt::TwipsPerPixel;

int pixels(std::int32_t twips) {
    return static_cast<int>(twips / TwipsPerPixel);
}

QScreen* screenOf(const QWidget* widget) {
    QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

/// Opens the list of a combo box so that the field and the list together are as high as asked, the
/// list below the field (above it where the screen ends) and at least as wide as the combo box: the
/// styles that open the whole list over the field ignore the number of visible items, so the list
/// itself is sized whenever it opens. Owned by the combo box.
class DropDownSize final : public QObject {
public:
    static constexpr const char* Name = "gk_DropDownSize";

    explicit DropDownSize(QComboBox& combo) : QObject(&combo), m_combo(combo) {
        setObjectName(QLatin1String(Name));
        combo.view()->window()->installEventFilter(this);
    }

    /// The height of the field and its open list together, in pixels.
    void setTotalHeight(int height) { m_total = height; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            place(static_cast<QWidget&>(*watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place(QWidget& list) const {
        const int height = std::max(1, m_total - m_combo.height());
        const int width = std::max(m_combo.width(), m_combo.view()->minimumWidth());
        QPoint at = m_combo.mapToGlobal(QPoint(0, m_combo.height()));
        const QScreen* screen = screenOf(&m_combo);
        if (screen != nullptr && at.y() + height > screen->availableGeometry().bottom() + 1) {
            at.setY(m_combo.mapToGlobal(QPoint(0, 0)).y() - height);
        }
        list.setGeometry(at.x(), at.y(), width, height);
    }

    QComboBox& m_combo;
    int m_total = 0;
};

/// Keeps a window, its frame included, within the available area of its screen: made smaller when
/// it is larger, and moved into the area when it is shown reaching beyond it. Until the window
/// manager's frame is known an estimate of a title bar and border stands for it; once it is known
/// the window is fitted once more, and then left where the user puts it. Owned by the window.
class ScreenFit final : public QObject {
public:
    static constexpr const char* Name = "gk_ScreenFit";

    explicit ScreenFit(QWidget& window) : QObject(&window), m_window(window) {
        setObjectName(QLatin1String(Name));
        window.installEventFilter(this);
    }

    void fit() const {
        const QScreen* screen = screenOf(&m_window);
        if (screen == nullptr || m_window.isMaximized() || m_window.isFullScreen()) {
            return;
        }
        const QRect area = screen->availableGeometry();
        const QMargins frame = frameMargins();
        const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                         std::max(1, area.height() - frame.top() - frame.bottom()));
        m_window.setMinimumSize(m_window.minimumSize().boundedTo(room));
        const QSize size = m_window.size().boundedTo(room);
        if (size != m_window.size()) {
            m_window.resize(size);
        }
        if (!m_window.isVisible()) {
            return; // placed as it is shown
        }
        const QSize outer = size.grownBy(frame);
        const QPoint at(std::clamp(m_window.x(), area.left(), area.right() + 1 - outer.width()),
                        std::clamp(m_window.y(), area.top(), area.bottom() + 1 - outer.height()));
        if (at != m_window.pos()) {
            m_window.move(at);
        }
        QWindow* handle = m_window.windowHandle();
        if (!framed() && handle != nullptr) {
            // Placed by its frame's corner even where it stands: the window manager then moves the
            // window into the frame it draws and Qt reports that move, on which the frame, known by
            // then, is fitted. Placed by its client area, it may be framed where it stands with
            // nothing reported, its frame beyond the screen.
            handle->setFramePosition(at);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window) {
            if (event->type() == QEvent::Show) {
                m_framed = framed();
                fit();
            } else if (!m_framed && m_window.isVisible() && framed()) {
                m_framed = true;
                fit();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    [[nodiscard]] bool framed() const { return m_window.frameGeometry() != m_window.geometry(); }

    [[nodiscard]] QMargins frameMargins() const {
        if (framed()) {
            const QRect outer = m_window.frameGeometry();
            const QRect inner = m_window.geometry();
            return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom()};
        }
        const int border = 4;
        const int title = m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &m_window);
        return {border, title + border, border, border};
    }

    QWidget& m_window;
    bool m_framed = false;
};

/// The address as the user knows it: a local file by its path, anything else as written.
QString shownAddress(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address, QString(), QUrl::AssumeLocalFile);
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : address;
}

/// Why a file or address could not be opened, by the failure's number (the opener's exit status,
/// the shell's "no association" or "file not found"), in the language given (0 German, 1 French,
/// else English): what the opener itself says is in the desktop's language, not the program's.
QString failureText(std::int32_t number, std::int32_t language) {
    enum Reason { CommandLine, NotFound, NoProgram, Failed };
    const Reason reason = number == 1                                            ? CommandLine
                          : number == 2 || number == platform::err::FileNotFound ? NotFound
                          : number == 3 || number == WindowHelper::NoProgram     ? NoProgram
                                                                                 : Failed;
    static const char* const texts[3][4] = {
        {"Fehler in der Befehlszeile.", "Datei nicht gefunden.", "Kein Programm zum Öffnen gefunden.",
         "Öffnen fehlgeschlagen."},
        {"Erreur dans la ligne de commande.", "Fichier introuvable.",
         "Aucun programme n'a pu ouvrir la page.", "L'ouverture a échoué."},
        {"Error in the command line.", "File not found.", "No program could open the page.",
         "Opening failed."},
    };
    const int row = language == 0 ? 0 : (language == 1 ? 1 : 2);
    return QString::fromUtf8(texts[row][reason]);
}

} // namespace

bool WindowHelper::openWithDesktop(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address, QString(), QUrl::AssumeLocalFile);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        throw platform::CallError(platform::err::FileNotFound, "Shell", failureText(2, 0).toStdString());
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(url);
    }
    // Qt starts the opener detached and counts that as success; a desktop without a browser makes it
    // fail at once, and only its exit status tells.
    auto process = std::make_unique<QProcess>();
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        throw platform::CallError(platform::err::InvalidProcedureCall, "Shell",
                                  process->errorString().toStdString());
    }
    if (!process->waitForFinished(static_cast<int>(OpenerAnswersWithin.count()))) {
        // Still running: it waits on the program it started. Left to end in its own time.
        QProcess* running = process.release();
        running->setParent(QCoreApplication::instance());
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return true;
    }
    const int status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : 4;
    if (status == 0) {
        return true;
    }
    // Its last line says what failed; the lines before it name the programs it tried.
    const QStringList said =
        QString::fromLocal8Bit(process->readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    const QString last = said.isEmpty() ? QString() : said.last().trimmed();
    throw platform::CallError(status, "Shell",
                              (last.isEmpty() ? failureText(status, 0) : last).toStdString());
}

void WindowHelper::SetDropWidth(QWidget* /*parent*/, std::int32_t lNew_DropWidth, QComboBox* combo) {
    if (combo == nullptr || combo->view() == nullptr) {
        return;
    }
    const int width = lNew_DropWidth != 0 ? pixels(lNew_DropWidth) : combo->width();
    combo->view()->setMinimumWidth(std::max(0, width));
}

void WindowHelper::SetComboHeightWidth(QWidget* parent, QComboBox* combo, std::int32_t dropHeight) {
    if (parent == nullptr || !parent->isWindow() || combo == nullptr || combo->view() == nullptr) {
        return;
    }
    auto* size = combo->findChild<DropDownSize*>(DropDownSize::Name, Qt::FindDirectChildrenOnly);
    if (size == nullptr) {
        size = new DropDownSize(*combo);
    }
    size->setTotalHeight(pixels(dropHeight));
}

void WindowHelper::ShowInfo(QWidget* owner, const QString& sApp, const QString& sSonstig, const QIcon& lIcon,
                            platform::qt::MessageBoxes& messages) {
    messages.about(owner, sApp, sSonstig, lIcon);
}

int WindowHelper::StartHTML(const QString& sSide, platform::qt::MessageBoxes& messages, std::int32_t language,
                            const Opener& open) {
    // The text says why in the program's language and names what was to be opened: the user may
    // open it himself.
    const auto fail = [&messages, &sSide, language](std::int32_t number) {
        messages.show(nullptr, failureText(number, language) + QStringLiteral("\n\n") + shownAddress(sSide),
                      QStringLiteral("Fehlernummer: ") + QString::number(number),
                      platform::qt::MessageBoxes::Icon::Information, platform::qt::MessageBoxes::Buttons::Ok);
        return 0;
    };
    try {
        if (open ? open(sSide) : openWithDesktop(sSide)) {
            return 33; // the shell's codes: above 32 is success
        }
        return fail(NoProgram);
    } catch (const platform::CallError& e) {
        return fail(e.number());
    } catch (const std::exception&) {
        // A failure without a number of its own counts as a failed call of the shell.
        return fail(platform::err::InvalidProcedureCall);
    }
}

QString WindowHelper::GetFolder(QWidget* owner, const FolderPicker& pick) {
    const QString title = QStringLiteral("Wählen Sie bitte einen Ordner");
    if (pick) {
        return pick(owner, title);
    }
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

void WindowHelper::GetScreenHeightWidth(std::int32_t& lHoehe, std::int32_t& lBreite) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen != nullptr ? screen->geometry() : QRect();
    lHoehe = geometry.height() * TwipsPerPixel;
    lBreite = geometry.width() * TwipsPerPixel;
}

void WindowHelper::FitToScreen(QWidget* window) {
    if (window == nullptr || !window->isWindow()) {
        return;
    }
    auto* fit = window->findChild<ScreenFit*>(QLatin1String(ScreenFit::Name), Qt::FindDirectChildrenOnly);
    if (fit == nullptr) {
        fit = new ScreenFit(*window);
    }
    fit->fit();
}

void WindowHelper::Center_Form(QWidget* frm) {
    if (frm == nullptr || !frm->isWindow()) {
        return;
    }
    const QScreen* screen = screenOf(frm);
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = frm->frameGeometry().size();
    frm->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace orvik::common::editor
