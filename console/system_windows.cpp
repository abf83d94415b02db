#include <algorithm>
#include <array>
#include <windows.h>

#include "console/decimal.hpp"
#include "console/messages.hpp"
#include "console/system.hpp"

namespace console::system {

stream standard_input() noexcept
{
    return ::GetStdHandle(STD_INPUT_HANDLE);
}

stream standard_output() noexcept
{
    return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

stream standard_error() noexcept
{
    return ::GetStdHandle(STD_ERROR_HANDLE);
}

// A process started without one of the standard streams has no handle for
// it, and every call on it fails with ERROR_INVALID_HANDLE: an error like any
// other, with no special case here.

transfer read(stream input, std::span<char> buffer) noexcept
{
    DWORD count = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    if (::ReadFile(input, buffer.data(), size, &count, nullptr) != FALSE)
        return std::size_t{count};
    const DWORD error = ::GetLastError();
    // A pipe whose every writer has closed it is at the end of its input.
    if (error == ERROR_BROKEN_PIPE)
        return std::size_t{0};
    return unexpected{static_cast<error_number>(error)};
}

void give_back(stream input, std::size_t count) noexcept
{
    // Only a file has an offset; a pipe or a console has nothing to give back.
    if (::GetFileType(input) != FILE_TYPE_DISK)
        return;
    LARGE_INTEGER distance{};
    distance.QuadPart = -static_cast<LONGLONG>(count);
    static_cast<void>(::SetFilePointerEx(input, distance, nullptr, FILE_CURRENT));
}

transfer write(stream output, std::string_view text) noexcept
{
    DWORD count = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(text.size(), MAXDWORD));
    if (::WriteFile(output, text.data(), size, &count, nullptr) == FALSE)
        return unexpected{static_cast<error_number>(::GetLastError())};
    if (count == 0)
        return unexpected{static_cast<error_number>(ERROR_WRITE_FAULT)};  // no progress: give up rather than spin
    return std::size_t{count};
}

error_number close(stream output) noexcept
{
    return ::CloseHandle(output) != FALSE ? 0 : static_cast<error_number>(::GetLastError());
}

std::string_view words_for(error_number error) noexcept
{
    // One message at a time is ever needed, and the program then ends.
    static std::array<char, 256> words{};
    constexpr DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    const auto code = static_cast<DWORD>(error);
    // In English, as on POSIX, where the programs keep the "C" locale; in
    // the system's own language where English is not installed.
    DWORD length = ::FormatMessageA(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), words.data(),
                                    static_cast<DWORD>(words.size()), nullptr);
    if (length == 0)
        length = ::FormatMessageA(flags, nullptr, code, 0, words.data(), static_cast<DWORD>(words.size()), nullptr);
    std::string_view text{words.data(), length};
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    if (!text.empty())
        return text;
    // A code the system has no words for is told by its number.
    static std::array<char, 32> numbered{};
    constexpr std::string_view pattern = messages::unnamed_windows_error;
    constexpr std::string_view placeholder = "{number}";
    constexpr std::size_t field = pattern.find(placeholder);
    // Room for the words around the field and the longest number, "-2147483648".
    static_assert(field != std::string_view::npos && pattern.size() - placeholder.size() + 11 <= numbered.size());
    const decimal digits{error};  // a view of a temporary would dangle
    const std::string_view number = digits.view();
    // NOLINTBEGIN(modernize-use-ranges): Debian 12's mingw-w64 GCC warns of a
    // dangling pointer in std::ranges::copy here that there is not.
    char* end = std::copy(pattern.begin(), pattern.begin() + field, numbered.begin());
    end = std::copy(number.begin(), number.end(), end);
    end = std::copy(pattern.begin() + field + placeholder.size(), pattern.end(), end);
    // NOLINTEND(modernize-use-ranges)
    return {numbered.data(), static_cast<std::size_t>(end - numbered.data())};
}

}  // namespace console::system
