#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// The declared shape of a record that an on-device language model would fill: what each
// property is for, in the order the model is to produce them.
struct SchemaProperty {
    QString name;
    QString description;
    // "String", "Double", "Int", or "[Type]" for a list of another schema's records.
    QString type;
};

struct GenerationSchema {
    QString typeName;
    std::optional<QString> description;
    QList<SchemaProperty> properties;
};

} // namespace kestrova
