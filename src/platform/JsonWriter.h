#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QStringView>
#include <QTime>

namespace kestrova {

// Compact JSON appended to a byte array through a plain pointer, for files of thousands of
// records: a document object per record, or the array grown bit by bit with a UTF-8 copy of
// every text, cost more than all the rest of a rewrite. Texts escape the quote, the backslash
// and control characters (as \u00xx) and nothing else; the rest is UTF-8.
class JsonWriter {
public:
    explicit JsonWriter(QByteArray &out);
    // Leaves the array holding exactly what was written.
    ~JsonWriter();
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    // Bytes as they are: names, punctuation, JSON made elsewhere.
    void raw(QByteArrayView bytes);
    // A quoted text.
    void string(QStringView text);
    // "yyyy-MM-dd", quoted; an empty text for a date without a four-digit year, as Qt's ISO form.
    void date(const QDate &date);
    // "HH:mm", quoted; an empty text for no time.
    void minute(const QTime &time);

    QByteArrayView written() const { return QByteArrayView(m_out.constData(), m_used); }
    // Starts again at the beginning of the array, keeping its room.
    void clear() { m_used = 0; }

private:
    // Where the next `bytes` go, once there is room for them.
    char *room(qsizetype bytes);
    void commit(const char *end) { m_used = end - m_out.constData(); }
    void utf8String(QByteArrayView utf8);

    QByteArray &m_out;
    qsizetype m_used;
};

} // namespace kestrova
