#include "platform/JsonWriter.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace kestrova {

namespace {

// The most a text of `units` UTF-16 units takes, quotes included: six bytes for an escaped
// control character, fewer for anything else.
qsizetype mostBytes(qsizetype units)
{
    return 2 + 6 * units;
}

// One ASCII character as it stands inside a JSON text; returns past what was written.
char *putAscii(char *out, char c)
{
    if (c >= 0x20 && c != '"' && c != '\\') {
        *out++ = c;
    } else if (c == '"' || c == '\\') {
        *out++ = '\\';
        *out++ = c;
    } else {
        static constexpr char hex[] = "0123456789abcdef";
        std::memcpy(out, "\\u00", 4);
        out[4] = hex[c >> 4];
        out[5] = hex[c & 0xF];
        out += 6;
    }
    return out;
}

char *putDigits(char *out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + count;
}

} // namespace

JsonWriter::JsonWriter(QByteArray &out)
    : m_out(out)
    , m_used(out.size())
{
}

JsonWriter::~JsonWriter()
{
    m_out.truncate(m_used);
}

char *JsonWriter::room(qsizetype bytes)
{
    // The array's size is the room; what was written ends at m_used.
    if (m_used + bytes > m_out.size())
        m_out.resize(std::max(m_used + bytes, 2 * m_out.size()));
    return m_out.data() + m_used;
}

void JsonWriter::raw(QByteArrayView bytes)
{
    char *p = room(bytes.size());
    std::memcpy(p, bytes.data(), bytes.size());
    commit(p + bytes.size());
}

void JsonWriter::string(QStringView text)
{
    char *p = room(mostBytes(text.size()));
    *p++ = '"';
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            p = putAscii(p, char(c));
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (!ch.isSurrogate()) {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        } else {
            // Beyond the basic plane, and stray halves of a pair, as Qt's own conversion has them.
            utf8String(text.toUtf8());
            return;
        }
    }
    *p++ = '"';
    commit(p);
}

void JsonWriter::utf8String(QByteArrayView utf8)
{
    char *p = room(mostBytes(utf8.size()));
    *p++ = '"';
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80)
            *p++ = c;
        else
            p = putAscii(p, c);
    }
    *p++ = '"';
    commit(p);
}

void JsonWriter::date(const QDate &date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    char *p = room(12);
    *p++ = '"';
    if (date.isValid() && year >= 0 && year <= 9999) {
        p = putDigits(p, year, 4);
        *p++ = '-';
        p = putDigits(p, month, 2);
        *p++ = '-';
        p = putDigits(p, day, 2);
    }
    *p++ = '"';
    commit(p);
}

void JsonWriter::minute(const QTime &time)
{
    char *p = room(7);
    *p++ = '"';
    if (time.isValid()) {
        p = putDigits(p, time.hour(), 2);
        *p++ = ':';
        p = putDigits(p, time.minute(), 2);
    }
    *p++ = '"';
    commit(p);
}

} // namespace kestrova
