// A 32-bit integer as "%d" writes it, a minus sign if negative, then the
// digits without leading zeros: the area, the width a message names, and
// the number of a Windows error that has no words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

class decimal {
public:
    constexpr explicit decimal(std::int32_t value) noexcept
    {
        // Work on the magnitude as unsigned so that -2147483648 needs no special case.
        const bool negative = value < 0;
        auto magnitude = static_cast<std::uint32_t>(value);
        if (negative)
            magnitude = 0U - magnitude;
        do {
            text_[--begin_] = static_cast<char>('0' + (magnitude % 10U));
            magnitude /= 10U;
        } while (magnitude != 0U);
        if (negative)
            text_[--begin_] = '-';
    }

    [[nodiscard]] constexpr std::string_view view() const noexcept
    {
        return {text_.data() + begin_, text_.size() - begin_};
    }

private:
    static constexpr std::size_t capacity = 11;  // "-2147483648"
    std::array<char, capacity> text_{};
    std::size_t begin_ = capacity;
};

static_assert(decimal{0}.view() == "0");
static_assert(decimal{-1}.view() == "-1");
static_assert(decimal{71820100}.view() == "71820100");
static_assert(decimal{2147483647}.view() == "2147483647");
static_assert(decimal{-2147483647 - 1}.view() == "-2147483648");

}  // namespace console
