// A value or the reason there is none: the shape of std::expected (C++23),
// cut down to what a trivially copyable value and error need.
#pragma once

namespace console {

template <class E>
struct unexpected {
    E error;
};
template <class E>
unexpected(E) -> unexpected<E>;

template <class T, class E>
class expected {
public:
    constexpr expected(T value) noexcept : value_{value}, has_value_{true} {}
    constexpr expected(unexpected<E> failure) noexcept : error_{failure.error}, has_value_{false} {}

    [[nodiscard]] constexpr bool has_value() const noexcept { return has_value_; }
    constexpr explicit operator bool() const noexcept { return has_value_; }

    // Only meaningful when has_value().
    [[nodiscard]] constexpr T operator*() const noexcept { return value_; }
    // Only meaningful when !has_value().
    [[nodiscard]] constexpr E error() const noexcept { return error_; }

    friend constexpr bool operator==(const expected&, const expected&) = default;

private:
    T value_{};
    E error_{};
    bool has_value_;
};

}  // namespace console
