/*
 * Reads the scheme and a "kestrova" link from raw text without QUrl's normalisation. parse needs
 * an exact scheme and a strictly valid URL, then cuts off any query or fragment. It takes the host
 * from the authority, dropping any user part and any port, and percent-decodes the second path
 * component as the value.
 */
#include "core/DeepLink.h"

#include <QRegularExpression>
#include <QUrl>

namespace kestrova {

namespace {

// Components as the platform splits a path: a leading "/" is a component of its own, empty
// segments do not count.
QStringList pathComponents(const QString &path)
{
    QStringList components;
    if (path.startsWith(u'/'))
        components << QStringLiteral("/");
    components += path.split(u'/', Qt::SkipEmptyParts);
    return components;
}

QString decoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString hostOfAuthority(QString authority)
{
    // With no '@', lastIndexOf gives -1, so the whole authority is kept.
    authority = authority.mid(authority.lastIndexOf(u'@') + 1);
    // A bracketed host keeps its colons.
    if (!authority.startsWith(u'[')) {
        if (const auto colon = authority.indexOf(u':'); colon >= 0)
            authority.truncate(colon);
    }
    return decoded(authority);
}

} // namespace

std::optional<QString> DeepLink::schemeOf(const QString &text)
{
    // The shape of a URI scheme: a letter, then letters, digits, '+', '.' or '-'.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const auto match = scheme.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<DeepLink> DeepLink::parse(const QString &text)
{
    // Compared case-sensitively, so "KESTROVA:..." is refused.
    if (schemeOf(text) != QStringLiteral("kestrova") || !QUrl(text, QUrl::StrictMode).isValid())
        return std::nullopt;
    QString rest = text.mid(text.indexOf(u':') + 1);
    const auto end = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0)
        rest.truncate(end);
    DeepLink link;
    if (rest.startsWith(QStringLiteral("//"))) {
        const auto slash = rest.indexOf(u'/', 2);
        link.host = hostOfAuthority(rest.mid(2, slash < 0 ? -1 : slash - 2));
        rest = slash < 0 ? QString() : rest.mid(slash);
    }
    const QStringList components = pathComponents(rest);
    // "kestrova:add" gives one component, so the value stays empty.
    if (components.size() >= 2)
        link.value = decoded(components.at(1));
    return link;
}

} // namespace kestrova
