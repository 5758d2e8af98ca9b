/*
 * Builds the French message a window shows for a change the store refused. The names are quoted
 * and joined, the sentence is picked by the kind of change, and the store failure supplies both
 * the short cause and the final wrapping with its technical detail.
 */
#include "core/RefusedChange.h"

namespace kestrova {

namespace {

// Wraps each name in guillemets and joins them with a comma and a space, so {"A", "B"} gives « A
// », « B ». An empty list gives an empty string.
QString quoted(const QStringList &names)
{
    QStringList quotedNames;
    for (const QString &name : names)
        quotedNames << QString::fromUtf8("« %1 »").arg(name);
    return quotedNames.join(QStringLiteral(", "));
}

} // namespace

RefusedChange::RefusedChange(Kind kind, QStringList names, StoreFailure failure, bool toldByAsker)
    : m_kind(kind)
    , m_names(std::move(names))
    , m_failure(std::move(failure))
    , m_toldByAsker(toldByAsker)
{
}

QString RefusedChange::message() const
{
    // Only additions tell one name from several; edits and deletions use the singular sentence
    // whatever the count.
    const bool several = m_names.size() > 1;
    const QString names = quoted(m_names);
    const QString cause = m_failure.cause();
    QString text;
    switch (m_kind) {
    case Kind::addition:
        text = several
                   ? QString::fromUtf8("Les garanties %1 n'ont pas été ajoutées : %2.\nElles ne sont pas "
                                       "parmi vos garanties.")
                   : QString::fromUtf8("La garantie %1 n'a pas été ajoutée : %2.\nElle n'est pas parmi vos "
                                       "garanties.");
        break;
    case Kind::edit:
        text =
            QString::fromUtf8("Les modifications de %1 n'ont pas été enregistrées : %2.\nLa garantie garde "
                              "ses valeurs enregistrées.");
        break;
    case Kind::deletion:
        text =
            QString::fromUtf8("La garantie %1 n'a pas été supprimée : %2.\nElle reste parmi vos garanties.");
        break;
    }
    // %1 takes the quoted names and %2 the cause, in that order, before the failure adds its
    // technical part.
    return m_failure.withTechnicalCause(text.arg(names, cause));
}

} // namespace kestrova
