/*
 * Keeps properties in a list searched front to back, so setting a repeated name overwrites the
 * first entry where it stands, and a lookup finds that one entry.
 */
#include "analysis/GeneratedContent.h"

namespace kestrova {

void GeneratedContent::setProperty(const QString &name, const QVariant &value)
{
    for (Property &property : m_properties) {
        if (property.name == name) {
            property.value = value;
            return;
        }
    }
    m_properties.append({name, value});
}

std::optional<QVariant> GeneratedContent::property(const QString &name) const
{
    for (const Property &property : m_properties) {
        if (property.name == name)
            return property.value;
    }
    return std::nullopt;
}

} // namespace kestrova
