/*
 * Builds the main window's page chooser from header buttons and single-selection list widgets
 * stacked in one vertical layout, one pair per group, with only the open group's list shown.
 * Groups live in m_groups and are addressed from 1; items are found by key through a scan of every
 * group, so each key lookup walks the whole bar. Each item keeps its key, tag and both icons in
 * its own data roles, so a change of icon size needs no lookup. Marks follow the keys in m_marked
 * and are applied again whenever a group's items change. One event filter turns keys and mouse
 * moves from the bar and its child widgets into the same notifications as clicks and moves on the
 * bar itself.
 */
#include "ListBar.h"

#include "KeyCodes.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace controls {

namespace {

// Roles start above Qt::UserRole so they cannot collide with the roles the list itself uses for
// text and icon.
enum ItemRole { KeyRole = Qt::UserRole + 1, TagRole, LargeIconRole, SmallIconRole };

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;

} // namespace

// Mouse tracking plus a filter on the bar itself lets MouseMove fire for moves over the bar's own
// margins, without a button held.
ListBar::ListBar(QWidget* parent) : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    setMouseTracking(true);
    installEventFilter(this);
}

ListBar::~ListBar() = default;

// The new group's list is shown only when it is the first group; otherwise the open group stays
// open and the new list is hidden by showGroup.
int ListBar::addGroup(const QString& key, const QString& caption) {
    Group group;
    group.key = key;
    group.header = new QToolButton(this);
    group.header->setText(caption);
    group.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    group.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group.header->setMouseTracking(true);
    group.header->installEventFilter(this);
    group.list = new QListWidget(this);
    group.list->setFrameShape(QFrame::NoFrame);
    group.list->setMouseTracking(true);
    // Mouse events reach the viewport, not the list widget, so moves over items need this filter.
    group.list->viewport()->installEventFilter(this);
    group.list->installEventFilter(this); // Enter or Space on an item opens it like a click
    group.list->setSelectionMode(QAbstractItemView::SingleSelection);
    group.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    group.list->setDragEnabled(false);
    m_layout->addWidget(group.header);
    m_layout->addWidget(group.list, 1);
    applyIconSize(group);
    m_groups.push_back(group);
    // Read after the push, so the first group gets number 1; the header's handler keeps this
    // number, which stays right because groups are never removed here.
    const int number = groupCount();
    connect(group.header, &QToolButton::clicked, this, [this, number] { userOpened(number); });
    connect(group.list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* clicked) { emit ItemClick(clicked->data(KeyRole).toString()); });
    // With no group open yet (m_current 0) this opens the new one; otherwise it reapplies
    // visibility so the new list is hidden.
    showGroup(m_current == 0 ? number : m_current);
    return number;
}

// Returns the first group with the key, counting from 1, or 0 when none matches.
int ListBar::groupByKey(const QString& key) const {
    for (int g = 1; g <= groupCount(); ++g) {
        if (m_groups[static_cast<std::size_t>(g - 1)].key == key) {
            return g;
        }
    }
    return 0;
}

QString ListBar::groupKey(int group) const {
    return validGroup(group) ? m_groups[static_cast<std::size_t>(group - 1)].key : QString();
}

QString ListBar::groupCaption(int group) const {
    return validGroup(group) ? m_groups[static_cast<std::size_t>(group - 1)].header->text() : QString();
}

void ListBar::setGroupCaption(int group, const QString& caption) {
    if (validGroup(group)) {
        m_groups[static_cast<std::size_t>(group - 1)].header->setText(caption);
    }
}

ListBar::IconSize ListBar::groupIconSize(int group) const {
    return validGroup(group) ? m_groups[static_cast<std::size_t>(group - 1)].iconSize : IconSize::Large;
}

void ListBar::setGroupIconSize(int group, IconSize size) {
    if (!validGroup(group)) {
        return;
    }
    Group& g = m_groups[static_cast<std::size_t>(group - 1)];
    g.iconSize = size;
    applyIconSize(g);
}

void ListBar::setCurrentGroup(int group) {
    if (validGroup(group)) {
        showGroup(group);
    }
}

// The duplicate check scans every group, so a key in any group refuses the item.
bool ListBar::addItem(int group, const QString& key, const QString& text, const QIcon& largeIcon,
                      const QIcon& smallIcon) {
    if (!validGroup(group) || item(key) != nullptr) {
        return false;
    }
    const Group& g = m_groups[static_cast<std::size_t>(group - 1)];
    auto* entry = new QListWidgetItem(text, g.list); // owned by the list
    entry->setData(KeyRole, key);
    // Both icons are kept on the item so applyIconSize can switch between them later without the
    // caller.
    entry->setData(LargeIconRole, largeIcon);
    entry->setData(SmallIconRole, smallIcon);
    entry->setIcon(g.iconSize == IconSize::Large ? largeIcon : smallIcon);
    entry->setTextAlignment(g.iconSize == IconSize::Large ? Qt::AlignHCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    // Applied again so an item whose key is already marked gets the mark as soon as it arrives.
    applyMarks(g);
    return true;
}

void ListBar::removeItem(const QString& key) {
    const auto place = findItem(key);
    if (!place) {
        return;
    }
    // A QListWidgetItem leaves its list when deleted; the list then makes a neighbour current.
    delete item(place->group, place->item);
    // Reapplying marks after the delete undoes the neighbour the list made current, unless that
    // neighbour's key is itself marked.
    applyMarks(m_groups[static_cast<std::size_t>(place->group - 1)]);
}

void ListBar::clearItems(int group) {
    if (validGroup(group)) {
        m_groups[static_cast<std::size_t>(group - 1)].list->clear();
    }
}

// The keys are kept so that items added later are marked by addItem's call to applyMarks.
void ListBar::markItems(const std::vector<QString>& keys) {
    m_marked = keys;
    for (const Group& group : m_groups) {
        applyMarks(group);
    }
}

QString ListBar::markedItem(int group) const {
    if (!validGroup(group)) {
        return {};
    }
    // Single selection mode leaves at most one selected item, so the first is the only one.
    const QList<QListWidgetItem*> marked =
        m_groups[static_cast<std::size_t>(group - 1)].list->selectedItems();
    return marked.isEmpty() ? QString() : marked.first()->data(KeyRole).toString();
}

// The first item in list order whose key is marked becomes current and selected; later marked keys
// in the same group stay unmarked.
void ListBar::applyMarks(const Group& group) const {
    for (int i = 0; i < group.list->count(); ++i) {
        QListWidgetItem* entry = group.list->item(i);
        if (std::find(m_marked.begin(), m_marked.end(), entry->data(KeyRole).toString()) != m_marked.end()) {
            group.list->setCurrentItem(entry);
            return;
        }
    }
    // Clearing the selection model also drops the current item, so no item looks marked.
    group.list->selectionModel()->clear();
}

std::optional<ListBar::ItemPlace> ListBar::findItem(const QString& key) const {
    for (int g = 1; g <= groupCount(); ++g) {
        for (int i = 1; i <= itemCount(g); ++i) {
            if (itemKey(g, i) == key) {
                return ItemPlace{g, i};
            }
        }
    }
    return std::nullopt;
}

int ListBar::itemCount(int group) const {
    return validGroup(group) ? m_groups[static_cast<std::size_t>(group - 1)].list->count() : 0;
}

QString ListBar::itemKey(int group, int item) const {
    const QListWidgetItem* entry = this->item(group, item);
    return entry != nullptr ? entry->data(KeyRole).toString() : QString();
}

std::vector<QString> ListBar::itemKeys() const {
    std::vector<QString> keys;
    for (int g = 1; g <= groupCount(); ++g) {
        for (int i = 1; i <= itemCount(g); ++i) {
            keys.push_back(itemKey(g, i));
        }
    }
    return keys;
}

QString ListBar::itemText(const QString& key) const {
    const QListWidgetItem* entry = item(key);
    return entry != nullptr ? entry->text() : QString();
}

void ListBar::setItemText(const QString& key, const QString& text) {
    if (QListWidgetItem* entry = item(key)) {
        entry->setText(text);
    }
}

QVariant ListBar::itemTag(const QString& key) const {
    const QListWidgetItem* entry = item(key);
    return entry != nullptr ? entry->data(TagRole) : QVariant();
}

void ListBar::setItemTag(const QString& key, const QVariant& tag) {
    if (QListWidgetItem* entry = item(key)) {
        entry->setData(TagRole, tag);
    }
}

QIcon ListBar::itemIcon(const QString& key, IconSize size) const {
    const QListWidgetItem* entry = item(key);
    if (entry == nullptr) {
        return {};
    }
    return entry->data(size == IconSize::Large ? LargeIconRole : SmallIconRole).value<QIcon>();
}

// Counts through the groups in order: with three items in group 1, the second item of group 2 is
// position 5.
int ListBar::itemPosition(const QString& key) const {
    int position = 0;
    for (int g = 1; g <= groupCount(); ++g) {
        for (int i = 1; i <= itemCount(g); ++i) {
            ++position;
            if (itemKey(g, i) == key) {
                return position;
            }
        }
    }
    return 0;
}

// Unknown keys raise nothing, so menus cannot open a page the bar does not hold.
void ListBar::clickItem(const QString& key) {
    if (item(key) != nullptr) {
        emit ItemClick(key);
    }
}

// Takes the text service's group and item counted from 0: with three items in the first group,
// group 1 item 0 gives 3 + 0 + 1 = 4.
int ListBar::captionItemIndex(int group, int item) const {
    int before = 0;
    for (int earlier = 1; earlier <= group; ++earlier) {
        before += itemCount(earlier);
    }
    return before + item + 1;
}

// Turns the service's indexes from 0 into the bar's from 1.
QString ListBar::captionItemText(int group, int item) const {
    const QListWidgetItem* entry = this->item(group + 1, item + 1);
    return entry != nullptr ? entry->text() : QString();
}

void ListBar::setCaptionItemText(int group, int item, const QString& text) {
    if (QListWidgetItem* entry = this->item(group + 1, item + 1)) {
        entry->setText(text);
    }
}

bool ListBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the list widget itself receives key presses here; the viewport and headers cast to
        // null and fall through.
        auto* list = qobject_cast<QListWidget*>(watched);
        const bool opens =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (list != nullptr && opens && list->currentItem() != nullptr) {
            emit ItemClick(list->currentItem()->data(KeyRole).toString());
            // Consuming the key keeps the list from handling it as well.
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* source = qobject_cast<QWidget*>(watched);
        // Positions are mapped into the bar's own coordinates so a move over any child reports
        // where it is on the bar; the event is not consumed.
        const QPoint at = source != nullptr ? source->mapTo(this, mouse->position().toPoint())
                                            : mouse->position().toPoint();
        emit MouseMove(mouseButtonsOf(mouse->buttons()), shiftStateOf(mouse->modifiers()),
                       pixelsToTwips(at.x()), pixelsToTwips(at.y()));
    }
    return QWidget::eventFilter(watched, event);
}

QListWidgetItem* ListBar::item(const QString& key) const {
    const auto place = findItem(key);
    return place ? item(place->group, place->item) : nullptr;
}

// An item number out of range maps to a row the list does not have, so the result is null.
QListWidgetItem* ListBar::item(int group, int item) const {
    if (!validGroup(group)) {
        return nullptr;
    }
    return m_groups[static_cast<std::size_t>(group - 1)].list->item(item - 1);
}

void ListBar::showGroup(int group) {
    m_current = group;
    for (int g = 1; g <= groupCount(); ++g) {
        const Group& entry = m_groups[static_cast<std::size_t>(g - 1)];
        entry.list->setVisible(g == group);
        // Headers are made checkable so the checked state marks which group is open.
        entry.header->setCheckable(true);
        entry.header->setChecked(g == group);
    }
    // With the open group's list taking the height, the later headers sit at the bottom.
    if (m_layout->count() > 0) {
        m_layout->invalidate();
    }
}

void ListBar::applyIconSize(Group& group) {
    const bool large = group.iconSize == IconSize::Large;
    // Large icons use icon mode with centred text under 32-pixel icons; small icons use list mode
    // with text beside 16-pixel icons.
    group.list->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    group.list->setFlow(QListView::TopToBottom);
    group.list->setWrapping(false);
    group.list->setMovement(QListView::Static);
    group.list->setResizeMode(QListView::Adjust);
    group.list->setIconSize(QSize(large ? LargeIcon : SmallIcon, large ? LargeIcon : SmallIcon));
    group.list->setSpacing(large ? 6 : 2);
    for (int i = 0; i < group.list->count(); ++i) {
        QListWidgetItem* entry = group.list->item(i);
        entry->setIcon(entry->data(large ? LargeIconRole : SmallIconRole).value<QIcon>());
        entry->setTextAlignment(large ? Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// GroupChange fires after the group is shown, so a handler that sets CurrentGroup back wins;
// reopening the open group raises nothing.
void ListBar::userOpened(int group) {
    const int previous = m_current;
    showGroup(group);
    if (group != previous) {
        emit GroupChange(group, previous);
    }
}

} // namespace controls
