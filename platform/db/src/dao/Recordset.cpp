/*
 * Forwards each public Recordset call to its Impl, which does all the work and throws for a closed
 * record set, a missing field or a call its kind does not support. The four find methods share
 * Impl::find and differ only by the FindDirection value they pass.
 */
#include "RecordsetImpl.h"
#include "platform/db/Dao.h"

namespace platform::db {

// Takes ownership of impl. Every method dereferences m_impl without a check, so impl must not be
// null.
Recordset::Recordset(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defaulted here, where RecordsetImpl.h makes Impl a complete type, because std::unique_ptr needs
// a complete type to destroy it.
Recordset::~Recordset() = default;

RecordsetType Recordset::type() const {
    return m_impl->type();
}
bool Recordset::bof() const {
    return m_impl->bof();
}
bool Recordset::eof() const {
    return m_impl->eof();
}
void Recordset::moveFirst() {
    m_impl->moveFirst();
}
void Recordset::moveNext() {
    m_impl->moveNext();
}
void Recordset::movePrevious() {
    m_impl->movePrevious();
}
void Recordset::moveLast() {
    m_impl->moveLast();
}
// Can be const even though Impl::recordCount is not, because constness of m_impl does not reach
// the object it points to.
std::int32_t Recordset::recordCount() const {
    return m_impl->recordCount();
}
// The base Impl answers false here and true from countReady; only a kind that overrides them
// counts in the background.
bool Recordset::countInBackground() {
    return m_impl->countInBackground();
}
bool Recordset::countReady() const {
    return m_impl->countReady();
}
std::int32_t Recordset::absolutePosition() const {
    return m_impl->absolutePosition();
}
void Recordset::setAbsolutePosition(std::int32_t position) {
    m_impl->setAbsolutePosition(position);
}

std::int32_t Recordset::fieldCount() const {
    return m_impl->fieldCount();
}
std::string Recordset::fieldName(std::int32_t index) const {
    return m_impl->fieldName(index);
}
Variant Recordset::field(std::int32_t index) const {
    return m_impl->field(index);
}
Variant Recordset::field(std::string_view name) const {
    return m_impl->field(name);
}
bool Recordset::hasField(std::string_view name) const {
    return m_impl->hasField(name);
}
std::int32_t Recordset::fieldPosition(std::string_view name) const {
    return m_impl->fieldPosition(name);
}
FieldView Recordset::fieldView(std::int32_t index) const {
    return m_impl->fieldView(index);
}
FieldView Recordset::fieldView(std::string_view name) const {
    return m_impl->fieldView(name);
}
// each receives a row number counted from 0 and the values in the order of positions; returning
// false stops the walk.
void Recordset::readColumns(const std::vector<std::int32_t>& positions,
                            const std::function<bool(std::int32_t, const ColumnValues&)>& each) {
    m_impl->readColumns(positions, each);
}
void Recordset::setField(std::string_view name, Variant value) {
    m_impl->setField(name, std::move(value));
}

void Recordset::setIndex(std::string_view indexName) {
    m_impl->setIndex(indexName);
}
void Recordset::seek(std::string_view comparison, const std::vector<Variant>& keys) {
    m_impl->seek(comparison, keys);
}
// The base Impl::find throws NotSupportedForObject, so these searches work only for a kind that
// overrides find.
void Recordset::findFirst(std::string_view criteria) {
    m_impl->find(FindDirection::First, criteria);
}
void Recordset::findNext(std::string_view criteria) {
    m_impl->find(FindDirection::Next, criteria);
}
void Recordset::findPrevious(std::string_view criteria) {
    m_impl->find(FindDirection::Previous, criteria);
}
void Recordset::findLast(std::string_view criteria) {
    m_impl->find(FindDirection::Last, criteria);
}
bool Recordset::noMatch() const {
    return m_impl->noMatch();
}

// Edits run addNew or edit, then setField, then update or cancelUpdate; update, cancelUpdate or
// setField without a pending edit throws UpdateWithoutAddNewOrEdit.
void Recordset::addNew() {
    m_impl->addNew();
}
void Recordset::edit() {
    m_impl->edit();
}
void Recordset::update() {
    m_impl->update();
}
void Recordset::cancelUpdate() {
    m_impl->cancelUpdate();
}
void Recordset::deleteCurrent() {
    m_impl->deleteCurrent();
}

// Impl::close checks that the record set is open first, so a second close throws ObjectInvalid;
// isOpen never throws.
void Recordset::close() {
    m_impl->close();
}
bool Recordset::isOpen() const {
    return m_impl->isOpen();
}

} // namespace platform::db
