// Every message the programs write on standard error, in one table: a line
// is the program's name, ": ", then one of these with its fields filled in.
// The documents that quote a message are checked against this table
// (tests/facts_test.py reads it: one text to a line, as below, those named
// ..._accepts filling {accepted} and those named unnamed_... {reason}).
//   {width}     the strip width read
//   {accepted}  the widths the program accepts, one of the texts below
//   {reason}    the system's words for the error
//   {number}    the number of a Windows error
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console::messages {

// Why no area was written.
inline constexpr std::string_view missing = "no strip width on standard input; expected {accepted}";
inline constexpr std::string_view malformed = "strip width is not a decimal integer; expected {accepted}";
inline constexpr std::string_view out_of_range = "strip width is out of range; expected {accepted}";
inline constexpr std::string_view not_allowed = "strip width {width} is not allowed; expected {accepted}";
inline constexpr std::string_view unreadable = "cannot read standard input: {reason}";
inline constexpr std::string_view unwritable = "cannot write standard output: {reason}";

// The widths each program accepts.
inline constexpr std::string_view stripsum_accepts = "a positive integer up to 2147483647";
inline constexpr std::string_view stripsum_2_accepts = "a non-zero integer from -2147483648 to 2147483647";

// The reason given for a Windows error that the system has no words for.
inline constexpr std::string_view unnamed_windows_error = "Windows error {number}";

// A message names only fields the programs fill in, and has no other braces.
constexpr bool names_known_fields(std::string_view message) noexcept
{
    constexpr std::array<std::string_view, 4> known = {"{width}", "{accepted}", "{reason}", "{number}"};
    for (std::size_t at = 0; at < message.size(); ++at) {
        if (message[at] == '}')
            return false;
        if (message[at] != '{')
            continue;
        std::size_t length = 0;
        for (const std::string_view field : known) {
            if (message.substr(at).starts_with(field))
                length = field.size();
        }
        if (length == 0)
            return false;
        at += length - 1;
    }
    return true;
}
static_assert(names_known_fields(missing) && names_known_fields(malformed) && names_known_fields(out_of_range)
              && names_known_fields(not_allowed) && names_known_fields(unreadable) && names_known_fields(unwritable)
              && names_known_fields(unnamed_windows_error));
static_assert(!names_known_fields("width {widht}") && !names_known_fields("width }") && !names_known_fields("{width"));

}  // namespace console::messages
