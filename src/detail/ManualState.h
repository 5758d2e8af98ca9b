#pragma once

#include <QByteArray>
#include <QString>

namespace kestrova {

// What the manual sheet shows.
struct ManualState {
    enum class Kind { loading, found, error, notFound };

    Kind kind = Kind::loading;
    // The progress text while loading, the composed failure text in error.
    QString message;
    // The manual, once found.
    QByteArray pdfData;

    static ManualState loading(const QString &message) { return {Kind::loading, message, {}}; }
    static ManualState found(const QByteArray &pdfData) { return {Kind::found, {}, pdfData}; }
    static ManualState error(const QString &message) { return {Kind::error, message, {}}; }
    static ManualState notFound() { return {Kind::notFound, {}, {}}; }

    // The unavailable view's text in error and notFound.
    QString unavailableMessage() const;
};

} // namespace kestrova
