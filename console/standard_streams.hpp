// The exchange reads and writes the standard streams' bytes as they are.
#pragma once

namespace console {

// Makes standard input, output and error carry bytes untranslated, and an
// operation on one that is not open fail with an error rather than end the
// program.  Called once, before anything is read.
void use_binary_standard_streams() noexcept;

}  // namespace console
