#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace controls {

/// Finds an entry of a closed drop-down list by typing, as the grids' in-place lists need it: the
/// letters typed one after the other (within the desktop's keyboard interval) reach the first entry,
/// from `first` on, whose text begins with all of them ("Cr" reaches Cr, not C), and a letter that
/// no entry continues is refused with a beep, as is what is typed after it before a pause. Typing only shows
/// the entry: the list reports it as chosen (QComboBox::activated) when Enter or Tab is pressed or the list
/// is left, never at a letter (its change signals wait until then too), so that an owner that acts on a
/// choice does not act on the first letter. Entries before `first` (a "remove" entry) are reached by the open
/// list only. Owned by the list it watches.
class TypeSearch : public QObject {
    Q_OBJECT

public:
    /// Watches the list from now on.
    static void attach(QComboBox& combo, int first);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypeSearch(QComboBox& combo, int first);
    /// Moves to the entry that begins with `typed`; false when there is none.
    bool search(const QString& typed);
    /// Reports the entry shown as chosen, once, when typing moved to it.
    void choose();

    QComboBox& m_combo;
    int m_first;
    QString m_typed;
    QElapsedTimer m_lastKey;
    bool m_pending = false;
};

} // namespace controls
