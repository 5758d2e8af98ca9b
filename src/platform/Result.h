#pragma once

#include <QString>

#include <concepts>
#include <optional>
#include <utility>
#include <variant>

namespace kestrova {

// Why a call could not do its work: a description for the user or for a diagnostics line.
struct Failure {
    QString description;
};

// What a call that can fail gives back: its value, or why there is none. Marked so that the
// compiler refuses a caller that drops it unread. `E` is Failure unless a named error enum
// says more.
template <typename T = void, typename E = Failure> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    const E &error() const { return std::get<1>(m_state); }

    friend bool
    operator==(const Result &a,
               const Result &b) requires std::equality_comparable<T> && std::equality_comparable<E>
    {
        return a.m_state == b.m_state;
    }

private:
    std::variant<T, E> m_state;
};

// A call that gives nothing back but can fail.
template <typename E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const E &error() const { return *m_error; }

    friend bool operator==(const Result &a, const Result &b) requires std::equality_comparable<E>
    {
        return a.m_error == b.m_error;
    }

private:
    std::optional<E> m_error;
};

} // namespace kestrova
