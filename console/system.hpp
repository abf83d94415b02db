// What the exchange asks of the system, and nothing more: read standard
// input, give back what was read past the number, write standard output
// and standard error, close standard output, and the system's own words for
// an error.  One implementation per system, each calling the system
// directly, so that no C runtime in between translates bytes, buffers, or
// vets an argument in a way of its own.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/expected.hpp"

namespace console::system {

// An open stream: a file descriptor on POSIX, a handle on Windows.
#if defined(_WIN32)
using stream = void*;
#else
using stream = int;
#endif

// Why a call failed: errno on POSIX, GetLastError() on Windows.
using error_number = int;

// A number of bytes moved, or why none were.
using transfer = expected<std::size_t, error_number>;

[[nodiscard]] stream standard_input() noexcept;
[[nodiscard]] stream standard_output() noexcept;
[[nodiscard]] stream standard_error() noexcept;

// Reads up to buffer.size() bytes; 0 means the end of the input.  An
// interrupted read is tried again.
[[nodiscard]] transfer read(stream input, std::span<char> buffer) noexcept;

// Moves a file's offset back by `count` bytes, so that the next reader of
// the same file starts there; a pipe or a terminal has nothing to give back.
void give_back(stream input, std::size_t count) noexcept;

// Writes at least one byte of `text`, or fails.  An interrupted write is
// tried again.
[[nodiscard]] transfer write(stream output, std::string_view text) noexcept;

// Closes the stream; returns 0, or why it failed, which for an output can be
// a write that failed late.
[[nodiscard]] error_number close(stream output) noexcept;

// The system's words for an error, without a line end.
[[nodiscard]] std::string_view words_for(error_number error) noexcept;

}  // namespace console::system
