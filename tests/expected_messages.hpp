// The lines the programs must write on standard error, made from the table
// they speak from (console/messages.hpp) by plain replacement, apart from
// the programs' own way of filling a message in: the name, ": ", the
// message with its fields written in, and a line feed.
#pragma once

#include <string>
#include <string_view>

#include "console/messages.hpp"

namespace expected_messages {

namespace messages = console::messages;

inline std::string replaced(std::string text, std::string_view field, std::string_view value)
{
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
    return text;
}

// `detail` is the width, or the system's words, where the message names one.
inline std::string line(std::string_view name, std::string_view accepted, std::string_view message,
                        std::string_view detail = {})
{
    std::string text = replaced(std::string{message}, "{accepted}", accepted);
    text = replaced(replaced(text, "{width}", detail), "{reason}", detail);
    return std::string{name} + ": " + text + "\n";
}

inline std::string stripsum_says(std::string_view message, std::string_view detail = {})
{
    return line("stripsum", messages::stripsum_accepts, message, detail);
}

inline std::string stripsum_2_says(std::string_view message, std::string_view detail = {})
{
    return line("stripsum-2", messages::stripsum_2_accepts, message, detail);
}

}  // namespace expected_messages
