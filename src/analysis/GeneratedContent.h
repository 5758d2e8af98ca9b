#pragma once

#include "platform/Result.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <optional>

namespace kestrova {

// Why generated content could not become a record.
struct GenerationError {
    enum Kind { missingProperty, wrongType };
    Kind kind;
    QString property;

    bool operator==(const GenerationError &) const = default;
};

// Structured output as a model would stream it: named properties in their order, with an
// optional generation identifier. Values are QString, double, int, or a QVariantList of
// GeneratedContent.
class GeneratedContent {
public:
    struct Property {
        QString name;
        QVariant value;
    };

    GeneratedContent() = default;
    explicit GeneratedContent(std::optional<QUuid> generationId)
        : m_generationId(generationId)
    {
    }

    // On a repeated name the later value wins, in the place of the first.
    void setProperty(const QString &name, const QVariant &value);
    std::optional<QVariant> property(const QString &name) const;
    const QList<Property> &properties() const { return m_properties; }
    const std::optional<QUuid> &generationId() const { return m_generationId; }

    // A property read with its type: missing, or of another type, is an error.
    template <typename T> Result<T, GenerationError> required(const QString &name) const;
    // A property read with its type where missing gives none; another type is still an error.
    template <typename T> Result<std::optional<T>, GenerationError> optional(const QString &name) const;

private:
    std::optional<QUuid> m_generationId;
    QList<Property> m_properties;
};

template <typename T>
Result<std::optional<T>, GenerationError> GeneratedContent::optional(const QString &name) const
{
    const auto value = property(name);
    if (!value)
        return std::optional<T>();
    if (value->metaType() != QMetaType::fromType<T>())
        return GenerationError{GenerationError::wrongType, name};
    return std::optional<T>(value->value<T>());
}

template <typename T> Result<T, GenerationError> GeneratedContent::required(const QString &name) const
{
    Result<std::optional<T>, GenerationError> read = optional<T>(name);
    if (!read)
        return read.error();
    if (!*read)
        return GenerationError{GenerationError::missingProperty, name};
    return std::move(**read);
}

} // namespace kestrova

Q_DECLARE_METATYPE(kestrova::GeneratedContent)

namespace kestrova {

// Moves a read value into a field, or keeps the first error met.
template <typename T, typename Value>
void takeInto(Result<Value, GenerationError> read, T &field, std::optional<GenerationError> &error)
{
    if (error)
        return;
    if (read)
        field = std::move(read).value();
    else
        error = read.error();
}

} // namespace kestrova
