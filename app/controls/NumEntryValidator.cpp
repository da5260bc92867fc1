/*
 * validate counts the marks, turns a single one into the field's separator, splits the text around
 * it and checks each part's digits and length. It then parses the text and compares it with max.
 * setSettings emits changed, which QValidator uses to make its line edits check their text again.
 */
#include "NumEntryValidator.h"

#include "platform/VbConvert.h"

#include <QRegularExpression>
#include <algorithm>

namespace controls {

void NumEntryValidator::setSettings(Settings settings) {
    // An empty separator becomes ".", so the searches and replacements below always have a
    // separator to work with.
    if (settings.decimalSeparator.isEmpty()) {
        settings.decimalSeparator = QStringLiteral(".");
    }
    m_settings = std::move(settings);
    emit changed();
}

QValidator::State NumEntryValidator::validate(QString& input, int& /*pos*/) const {
    if (input.isEmpty()) {
        return Acceptable;
    }
    const QString& separator = m_settings.decimalSeparator;
    // Both marks are counted whatever the separator is, so "1.2,3" counts 2 and is Invalid.
    const auto marks = input.count(QLatin1Char('.')) + input.count(QLatin1Char(','));
    if (marks > 1 || (marks == 1 && m_settings.back <= 0)) {
        return Invalid;
    }
    // The input is changed in place, so the field shows the text with its own separator.
    if (marks == 1 && !input.contains(separator)) {
        input.replace(QRegularExpression(QStringLiteral("[.,]")), separator);
    }
    QStringView rest(input);
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative) {
        if (!m_settings.allowNegative) {
            return Invalid;
        }
        rest = rest.mid(1);
    }
    const qsizetype at = rest.indexOf(separator);
    const QStringView whole = at < 0 ? rest : rest.left(at);
    const QStringView fraction = at < 0 ? QStringView() : rest.mid(at + separator.size());
    auto digitsOnly = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction) || whole.size() > m_settings.front ||
        fraction.size() > m_settings.back || (at >= 0 && m_settings.back <= 0)) {
        return Invalid;
    }
    if (whole.isEmpty() && fraction.isEmpty()) {
        return Intermediate; // "-" or a lone separator while typing
    }
    std::optional<double> value;
    try {
        value = platform::parseNumber(input.toStdString(), separator.toStdString());
    } catch (...) {
        return Invalid; // beyond a Double
    }
    // The parser gave no number for this text, so it may still be on its way to one.
    if (!value) {
        return Intermediate;
    }
    // Only a value above max is refused; max itself is accepted.
    return *value > m_settings.max ? Invalid : Acceptable;
}

} // namespace controls
